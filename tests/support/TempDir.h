#pragma once
// A fresh folder under the system temp folder, removed with everything in it
// when the object goes away.

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace dl::testkit {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "dl-test") {
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / (std::string(prefix) + "-" + std::to_string(rd()) + "-" +
                            std::to_string(rd()));
        } while (!std::filesystem::create_directory(path_));
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Names of the entries of `dir` (not recursive); empty when it is missing.
inline std::set<std::string> EntryNames(const std::filesystem::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        names.insert(it->path().filename().string());
    }
    return names;
}

inline void WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace dl::testkit
