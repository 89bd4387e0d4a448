/*
 * Reads whole files, and replaces them through a temporary file that is renamed into place. Failed
 * system calls are reported with the path and a cause taken from errno. The writer and the remover
 * of stale files share one naming pattern, so what an interrupted write leaves behind can be
 * recognised later by its name alone.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace dl {
namespace fs = std::filesystem;

// A temporary file is named "<file>.tmp<decimal digits>".
static constexpr std::string_view kTempInfix = ".tmp";

static ErrorCause CauseOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ErrorCause::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS: return ErrorCause::ReadOnly;
        case EISDIR: return ErrorCause::IsFolder;
        case ENOENT:
        case ENOTDIR: return ErrorCause::NoFolder;
        default: return ErrorCause::Other;
    }
}

// Copies errno first, since building the message could change it. Callers build the error before
// they close or unlink for the same reason.
static Error Errno(const fs::path& path, const char* what) {
    const int error = errno;
    return Error{path.string() + ": " + what + ": " + std::strerror(error), CauseOf(error)};
}

Result<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return Error{path.string() + ": no such file"};
    // Refused before the open, as opening a pipe could block and its size says nothing about its
    // content.
    if (!fs::is_regular_file(status)) return Error{path.string() + ": not a regular file"};
    auto size = fs::file_size(path, ec);
    if (ec) return Error{path.string() + ": cannot read: " + ec.message()};
    if (size > maxBytes) return Error{path.string() + ": file too large"};

    std::ifstream in(path, std::ios::binary);
    if (!in) return Errno(path, "cannot open");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives fewer bytes and fails here; one that grew
    // is cut at the old size.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return Error{path.string() + ": read error"};
    return bytes;
}

Status WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, WriteSync sync) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!DirectoryExists(dir)) return Error{path.string() + ": folder does not exist", ErrorCause::NoFolder};
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Error{path.string() + ": is a folder", ErrorCause::IsFolder};

    std::random_device rd;
    fs::path tmp = path;
    tmp += std::string(kTempInfix) + std::to_string(rd());
    // O_EXCL makes the open fail if the name is already taken, so another writer's temporary file
    // is not overwritten. The file lies beside the target because rename cannot cross file
    // systems.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Errno(path, "cannot write");

    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before it wrote a byte, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            Error e = Errno(path, "write failed");
            ::close(fd);
            ::unlink(tmp.c_str());
            return e;
        }
        // write may take fewer bytes than asked: with 10 left and 4 taken, the next round sends
        // the other 6.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (sync == WriteSync::Durable && ::fsync(fd) != 0) {
        Error e = Errno(path, "write failed");
        ::close(fd);
        ::unlink(tmp.c_str());
        return e;
    }
    // Some file systems report a failed write only at close, so the rename has to wait for its
    // result.
    if (::close(fd) != 0) {
        Error e = Errno(path, "write failed");
        ::unlink(tmp.c_str());
        return e;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Error e = Errno(path, "cannot replace");
        ::unlink(tmp.c_str());
        return e;
    }
    if (sync == WriteSync::Unsynced) return {};
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::size_t RemoveStaleTempFiles(const fs::path& path) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = path.filename().string() + std::string(kTempInfix);
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "a.png" the prefix is "a.png.tmp": "a.png.tmp42" goes, while "a.png.tmp" has no
        // digits and "a.png.tmp4x" fails the digit test below, so both stay.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace dl
