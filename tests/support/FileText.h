#pragma once
// Whole files as text, for tests that look at what was written.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace dl::testkit {

// The file's bytes; "" when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents with `text`.
inline void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace dl::testkit
