/*
 * Builds a scratch asset folder out of symbolic links and replaces linked folders by real ones
 * where a test wants to write.
 */
#include "ScratchAssets.h"

namespace dl::testkit {
namespace fs = std::filesystem;

void MirrorAssets(const fs::path& real, const fs::path& scratch) {
    for (const auto& entry : fs::directory_iterator(real)) {
        // A relative target would be resolved from the link's own folder, hence absolute.
        fs::create_symlink(fs::absolute(entry.path()), scratch / entry.path().filename());
    }
}

void MakeWritableFolder(const fs::path& scratch, const fs::path& relative) {
    fs::path folder = scratch;
    for (const fs::path& part : relative) {
        folder /= part;
        if (fs::is_symlink(folder)) {
            // The target must be read before the link is removed. Subfolders become links too, and
            // the next part of `relative` unfolds them in turn.
            const fs::path linked = fs::read_symlink(folder);
            fs::remove(folder);
            fs::create_directory(folder);
            for (const auto& entry : fs::directory_iterator(linked)) {
                fs::create_symlink(entry.path(), folder / entry.path().filename());
            }
        } else {
            fs::create_directories(folder);
        }
    }
}

}  // namespace dl::testkit
