#include "ScratchAssets.h"

#include <string>

namespace dl::testkit {
namespace fs = std::filesystem;

namespace {

// Folders of the scratch assets that tests write into: a real folder whose
// entries link to the built ones.
bool IsWritableFolder(const std::string& name) { return name == "scenes" || name == "prefabs"; }

}  // namespace

void MirrorAssets(const fs::path& real, const fs::path& scratch) {
    for (const auto& entry : fs::directory_iterator(real)) {
        const std::string name = entry.path().filename().string();
        const fs::path target = fs::absolute(entry.path());
        if (entry.is_directory() && IsWritableFolder(name)) {
            fs::create_directory(scratch / name);
            for (const auto& file : fs::directory_iterator(entry.path())) {
                fs::create_symlink(fs::absolute(file.path()), scratch / name / file.path().filename());
            }
        } else if (entry.is_directory()) {
            fs::create_directory_symlink(target, scratch / name);
        } else {
            fs::create_symlink(target, scratch / name);
        }
    }
    for (const char* name : {"scenes", "prefabs"}) fs::create_directories(scratch / name);
}

}  // namespace dl::testkit
