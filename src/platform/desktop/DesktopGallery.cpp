/*
 * Stores byte spans as files in album folders and works out which folder the albums belong under.
 * Both save calls go through Store, which checks the names, makes the folder, writes the file and
 * ends in one lambda, so a failure at any step takes the same way to log, callback and return
 * value. DefaultPicturesDir runs an external tool, reads its answer through a pipe and falls back
 * to a fixed folder name when that gives nothing usable.
 */
#include "platform/desktop/DesktopGallery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"

extern char** environ;

namespace dl {
namespace fs = std::filesystem;
namespace {

// Accepts a single path component, so that joining it to a folder names a direct child: "a/b",
// ".." and the empty string are refused. The view is given its length because its second character
// is a NUL, which would otherwise end it.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// The tool's standard output, or why there is none. Output is taken as
// complete at end of file.
Result<std::string> RunXdgUserDir() {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends from leaking into the child; the copy that dup2 puts on its
    // standard output doesn't carry the flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return Error{std::string("pipe: ") + std::strerror(errno)};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = "xdg-user-dir";
    std::string arg = "PICTURES";
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        // posix_spawnp returns its error code instead of setting errno.
        return Error{std::strerror(rc)};
    }

    std::string out;
    char buffer[512];
    // End of file can arrive only because the parent closed its own write end above; with that
    // still open, read would block after the child had exited.
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // When SIGCHLD is ignored (see XdgBrowser) the system reaps the child and
    // waitpid fails with ECHILD: the exit status is gone and the output is
    // all there is.
    if (waited == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        return Error{WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                       : std::string("killed by a signal")};
    }
    return out;
}

}  // namespace

bool DesktopGallery::SaveImage(std::span<const std::uint8_t> png, const std::string& album,
                               const std::string& fileName, GalleryCallback done) {
    return Store(png, album, fileName, done, "picture");
}

bool DesktopGallery::SaveFile(std::span<const std::uint8_t> bytes, const std::string& album,
                              const std::string& fileName, GalleryCallback done) {
    return Store(bytes, album, fileName, done, "file");
}

bool DesktopGallery::Store(std::span<const std::uint8_t> bytes, const std::string& album,
                           const std::string& fileName, const GalleryCallback& done, const char* what) {
    auto finish = [&](std::string error) {
        if (!error.empty()) log_.Write(std::string("cannot save ") + what + ": " + error);
        // Taken before the move below, which leaves `error` unspecified.
        const bool stored = error.empty();
        if (done) done(std::move(error));
        return stored;
    };
    if (!IsPlainName(album)) return finish("album name \"" + album + "\" is not a plain name");
    if (!IsPlainName(fileName))
        return finish("file name \"" + fileName + "\" is not a plain name");

    const fs::path albumDir = picturesDir_ / album;
    std::error_code ec;
    fs::create_directories(albumDir, ec);
    // The test is whether the folder is there now, so an album that already exists passes; `ec`
    // only adds detail to the message.
    if (!DirectoryExists(albumDir)) {
        return finish(albumDir.string() + ": cannot create folder" +
                      (ec ? ": " + ec.message() : std::string()));
    }
    const Status written = WriteFileAtomic(albumDir / fileName, bytes);
    return finish(written ? std::string() : written.error().message);
}

fs::path DefaultPicturesDir(Log& log) {
    const char* homeVar = std::getenv("HOME");
    const std::optional<fs::path> home =
        homeVar && *homeVar ? std::optional<fs::path>(homeVar) : std::nullopt;
    const fs::path fallback = home ? *home / "Pictures" : fs::path("Pictures");

    Result<std::string> out = RunXdgUserDir();
    if (!out) {
        log.Write("xdg-user-dir PICTURES: " + out.error().message + "; pictures go to " +
                  fallback.string());
        return fallback;
    }
    // The tool ends its line with a newline, which would otherwise become part of the path.
    std::string& dir = out.value();
    while (!dir.empty() && dir.back() == '\n') dir.pop_back();
    if (dir.empty()) {
        log.Write("xdg-user-dir PICTURES printed nothing; pictures go to " + fallback.string());
        return fallback;
    }
    // The home folder itself is the tool's answer when no pictures folder is
    // configured.
    if (home && (fs::path(dir) / "").lexically_normal() == (*home / "").lexically_normal())
        return fallback;
    return dir;
}

}  // namespace dl
