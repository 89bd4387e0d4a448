// SkinExport on its own, over a file system the test scripts: the search
// for the Minecraft folder, what a failed write tells the user, and an
// account page with a host missing. The alert and the other devices are
// those of the main scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "main/SkinExport.h"
#include "tests/main/main_helpers.h"
#include "platform/Services.h"
#include "tests/support/SkinImages.h"
#include "ui/PanelAlert.h"

namespace dl::maintest {
namespace {

// Folders that exist, every probe remembered, and writes that succeed or
// fail with `writeError`.
class ScriptedFiles : public FileSystem {
public:
    bool DirectoryExists(const std::string& path) const override {
        probes.push_back(path);
        return std::find(folders.begin(), folders.end(), path) != folders.end();
    }
    Result<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) const override {
        return Error{path + ": no such file", ErrorCause::NoFile};
    }
    Status WriteAllBytes(const std::string& path, std::span<const std::uint8_t>) override {
        written.push_back(path);
        if (writeError) return *writeError;
        return {};
    }
    std::string TemporaryCachePath() override { return "/cache"; }

    std::vector<std::string> folders;
    std::optional<Error> writeError;
    mutable std::vector<std::string> probes;
    std::vector<std::string> written;
};

// An export on the scene's devices, with `files` in place of its file
// system.
class ExportRig {
public:
    ExportRig()
        : export_({s().resources, files, s().bridge, s().gallery, s().share, s().browser, s().config, s().settings,
                   s().log, *t.object(kPanelAlert).GetComponent<PanelAlert>(), [this] { ++successSounds; }}) {}

    SkinExport& exports() { return export_; }

    testkit::TestEngine t{MainDesc()};
    ScriptedFiles files;
    int successSounds = 0;

private:
    const Services& s() { return t.engine().services(); }
    SkinExport export_;
};

TEST(SkinExport, FindMinecraftFolderTriesEachPrefixFromTheRootDown) {
    struct Case {
        std::string path;
        std::vector<std::string> folders;  // that exist
        std::vector<std::string> probes;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"/storage/emulated/0",
         {},
         {"/mc", "//mc", "//storage/mc", "//storage/emulated/mc", "//storage/emulated/0/mc"},
         std::nullopt},
        {"/storage/emulated/0", {"//storage/emulated/mc", "//storage/emulated/0/mc"},
         {"/mc", "//mc", "//storage/mc", "//storage/emulated/mc"}, "//storage/emulated/mc"},
        {"/storage/emulated/0", {"/mc", "//storage/emulated/0/mc"}, {"/mc"}, "/mc"},
        {"/sd/", {}, {"/mc", "//mc", "//sd/mc", "//sd//mc"}, std::nullopt},  // a trailing slash: one empty part more
        {"sd/0", {"/sd/0/mc"}, {"/mc", "/sd/mc", "/sd/0/mc"}, "/sd/0/mc"},   // a relative path
        {"", {}, {"/mc", "//mc"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.path + "'");
        ExportRig rig;
        rig.files.folders = c.folders;
        EXPECT_EQ(rig.exports().FindMinecraftFolder(c.path, "mc"), c.found);
        EXPECT_EQ(rig.files.probes, c.probes);
    }
}

// Whatever the device says about a failed write, the user reads one short
// reason and the log names the path.
TEST(SkinExport, AFailedWriteShowsItsReasonInBothExportsThatWrite) {
    const struct {
        ErrorCause cause;
        const char* detail;
    } reasons[] = {
        {ErrorCause::NoSpace, "Storage is full."},    {ErrorCause::ReadOnly, "Folder is read-only."},
        {ErrorCause::IsFolder, "A folder has its name."}, {ErrorCause::NoFolder, "Folder is missing."},
        {ErrorCause::Other, "Write failed."},
    };
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.detail);
        for (const bool share : {false, true}) {
            ExportRig rig;
            rig.t.bridge().path = "/storage";
            rig.files.folders = {"//storage/games/com.mojang/minecraftpe"};
            rig.files.writeError = Error{"<the path>: the device's words", r.cause};
            rig.t.ClearLog();
            const ShownSkin skin{testkit::SharedTagged(64, 64, 1), "HERO 42", 41};
            if (share) {
                rig.exports().Share(skin);
            } else {
                rig.exports().SaveToMinecraft(skin, "games/com.mojang/minecraftpe");
            }
            const std::string path = share ? "/cache/Skin41.png" : "//storage/games/com.mojang/minecraftpe/custom.png";
            EXPECT_EQ(rig.files.written, std::vector<std::string>{path});
            const Alert a = ShownAlert(rig.t);
            EXPECT_TRUE(a.shown);
            EXPECT_FALSE(a.success);
            EXPECT_EQ(a.title, share ? "Can't Share skin!" : "Can't Save skin!");
            EXPECT_EQ(a.detail, r.detail);
            EXPECT_TRUE(rig.t.Logged("<the path>: the device's words"));
            EXPECT_EQ(rig.successSounds, 0);
            EXPECT_TRUE(rig.t.share().Take().items.empty());
        }
    }
}

TEST(SkinExport, AnAccountPageWithAHostMissingOpensNothing) {
    for (const char* unset : {"account_site=", "skin_file_host="}) {
        SCOPED_TRACE(unset);
        ExportRig rig;
        ASSERT_TRUE(rig.t.config().Set(unset));
        rig.t.ClearLog();
        rig.exports().OpenAccountPage(7);
        EXPECT_TRUE(rig.t.TakeOpened().empty());
        EXPECT_TRUE(rig.t.Logged("not configured"));
        EXPECT_FALSE(ShownAlert(rig.t).shown);
    }
}

}  // namespace
}  // namespace dl::maintest
