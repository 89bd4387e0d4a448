#pragma once
// What the engine hands every component of a scene. Components reach the
// platform only through this; there are no globals.
//
// Lifetime: the services outlive every scene built with them.

#include <glm/glm.hpp>
#include <string>

namespace dl {

class AudioOut;
class Browser;
class Config;
class FileSystem;
class Gallery;
class HttpClient;
class Gui;
class Log;
class FrameClock;
class Random;
class MainThreadQueue;
class MobileAds;
class Permissions;
class PlatformBridge;
class ResourceStore;
class SceneObject;
class SettingsStore;
class ShareSheet;
class UiEvents;
class VideoAds;

// What the pointer and keys did in the current frame.
struct InputState {
    glm::vec2 pointer{0.0f};       // window pixels, origin top-left
    bool pointerPressed = false;   // went down this frame
    bool pointerHeld = false;
    bool backKey = false;          // pressed this frame
};

// Scene switching and quitting, both carried out at the end of the frame;
// prefab copies, made at once.
class SceneControl {
public:
    virtual ~SceneControl() = default;
    virtual void LoadScene(const std::string& name) = 0;
    virtual void Quit() = 0;
    // Places prefab `prefab` under `parent` of the current scene and creates
    // its components; null (and a log line) when the prefab cannot be built.
    virtual SceneObject* Instantiate(const std::string& prefab, SceneObject& parent) = 0;
};

struct Services {
    Log& log;
    const FrameClock& clock;
    const InputState& input;
    ResourceStore& resources;
    SettingsStore& settings;
    UiEvents& ui;
    SceneControl& control;
    MainThreadQueue& mainThread;
    AudioOut& audio;
    Random& random;
    Gui& gui;  // valid inside OnGui() only
    Browser& browser;
    const Config& config;
    // The device: named platform classes, runtime permissions, the picture
    // gallery, the share sheet, files, the network and the two ad SDKs.
    PlatformBridge& bridge;
    Permissions& permissions;
    Gallery& gallery;
    ShareSheet& share;
    FileSystem& files;
    HttpClient& http;
    MobileAds& ads;
    VideoAds& videoAds;
};

}  // namespace dl
