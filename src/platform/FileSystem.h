#pragma once
// The file system as the app's features see it: folders are tested, files
// are read and written whole, and a cache folder holds temporary files.
// Paths are plain strings, used as given (a doubled slash names the same
// folder as a single one). Main thread only.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace dl {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool DirectoryExists(const std::string& path) const = 0;
    // The whole content of the regular file `path` (ReadFileBytes in
    // Files.h); a path that names nothing is an error of cause NoFile.
    virtual Result<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const = 0;
    // Creates `path` or replaces its whole content. A failed write leaves
    // the old file as it was and no partial file behind.
    virtual Status WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // The folder for temporary files; created on first use.
    virtual std::string TemporaryCachePath() = 0;

    // `folder` + "/" + `name`, with one slash between them.
    static std::string Combine(const std::string& folder, const std::string& name);
};

// The machine's own file system.
class LocalFileSystem : public FileSystem {
public:
    explicit LocalFileSystem(std::filesystem::path cacheDir) : cacheDir_(std::move(cacheDir)) {}
    bool DirectoryExists(const std::string& path) const override;
    Result<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const override;
    Status WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override;
    std::string TemporaryCachePath() override;

private:
    std::filesystem::path cacheDir_;
};

}  // namespace dl
