#pragma once
// The device fakes a TestEngine hands the engine when its description asks
// for devices, and the configuration every TestEngine carries.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/Permissions.h"
#include "platform/PlatformBridge.h"
#include "platform/ShareSheet.h"
#include "tests/support/ScriptedAds.h"

namespace dl::testkit {

// The ad units of the test configuration's "ad_ids".
inline constexpr const char* kWelcomeUnit = "pub/1000000001";
inline constexpr const char* kSaveUnit = "pub/1000000002";
inline constexpr const char* kExitUnit = "pub/1000000003";
inline constexpr const char* kBannerUnit = "pub/1000000004";

// Addresses on hosts of the tests' own, the report server on a closed
// port, the ad units above, a video game id of "1234567" and the Minecraft
// exports into the game's folder.
Config TestConfig();

// The bridge's storage path: `path`, or an error from the bridge.
class StorageBridge : public PlatformBridge {
public:
    std::string path;
    bool fail = false;
    Result<std::shared_ptr<BridgeObject>> CallStatic(const std::string& className,
                                                     const std::string& method) override;
};

// The machine's file system with every folder probe remembered, folders
// that only seem to exist (outside the test's own folder), and writes that
// can be made to fail (as a full or read-only disk does).
class ProbedFileSystem : public LocalFileSystem {
public:
    using LocalFileSystem::LocalFileSystem;
    bool DirectoryExists(const std::string& path) const override {
        probes.push_back(path);
        return std::find(seeming.begin(), seeming.end(), path) != seeming.end() ||
               LocalFileSystem::DirectoryExists(path);
    }
    Status WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override {
        if (failWrites) return Error{path + ": cannot write: Read-only file system", ErrorCause::ReadOnly};
        return LocalFileSystem::WriteAllBytes(path, bytes);
    }
    mutable std::vector<std::string> probes;
    std::vector<std::string> seeming;
    bool failWrites = false;
};

// Keeps each saved image (and other file) and answers with `answer` (at
// once), or never.
class FakeGallery : public Gallery {
public:
    struct Saved {
        std::vector<std::uint8_t> png;
        std::string album, fileName;
    };
    std::optional<std::string> answer = std::string();
    bool neverAnswer = false;
    std::vector<Saved> saved;
    std::vector<Saved> savedFiles;  // their bytes in `png`
    bool SaveImage(std::span<const std::uint8_t> png, const std::string& album, const std::string& fileName,
                   GalleryCallback done) override {
        saved.push_back({{png.begin(), png.end()}, album, fileName});
        if (!neverAnswer) done(answer);
        return true;
    }
    bool SaveFile(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                  GalleryCallback done) override {
        savedFiles.push_back({{bytes.begin(), bytes.end()}, album, fileName});
        if (!neverAnswer) done(answer);
        return true;
    }
};

// The fakes of one test's device; they outlive the engine's restarts.
struct Devices {
    explicit Devices(const std::filesystem::path& cacheDir) : files(cacheDir) {}

    StorageBridge bridge;
    ProbedFileSystem files;
    FakeGallery gallery;
    RecordingShareSheet share;
    FixedPermissions permissions{true};
    ScriptedAds ads;  // both SDKs
};

}  // namespace dl::testkit
