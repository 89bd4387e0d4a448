/*
 * Passes the string paths of the file system interface on to the helpers in Files.h as
 * std::filesystem paths, and joins folder and file names.
 */
#include "platform/FileSystem.h"

#include "platform/Files.h"

namespace dl {

// An empty folder gives the bare name, since a leading slash would turn it into an absolute path.
std::string FileSystem::Combine(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool LocalFileSystem::DirectoryExists(const std::string& path) const {
    return dl::DirectoryExists(std::filesystem::path(path));
}

Result<std::vector<std::uint8_t>> LocalFileSystem::ReadAllBytes(const std::string& path) const {
    return ReadFileBytes(std::filesystem::path(path));
}

Status LocalFileSystem::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteFileAtomic(std::filesystem::path(path), bytes);
}

std::string LocalFileSystem::TemporaryCachePath() {
    // A folder that cannot be made shows up as the write's own error.
    std::error_code ec;
    std::filesystem::create_directories(cacheDir_, ec);
    return cacheDir_.string();
}

}  // namespace dl
