#pragma once
// The automation dump: the program's state as one JSON object.
//   scene, time,
//   objects     path → active, activeInHierarchy, world position, world euler;
//               for an element shown on a canvas also rect [x, y, width,
//               height] in window pixels (top-left origin), and for a text
//               label textPixels, the glyph height it is drawn at
//   banner      the strip kept for the ad banner along the bottom: rect (as
//               above) and shown (a banner is on screen); null with no
//               banner view
//   texts       path → text of every text label and input field
//   images      path → fill, tint
//   components  "path#Class" → fields, for the app's own classes
//   animators   path → triggers (since the last dump), bools, clip
//   figures     path → slot and rect of each catalogue figure shown, and
//               "showcase": the showcase figure's path and rect while it is
//               shown (else null); a rect is [x, y, width, height] in window
//               pixels, origin top-left: the bounds of the figure's boxes
//               (its sword included) through the frontmost camera
//   settings    key → value
//   sounds      clips played since the last dump, with volume
//   opened      addresses opened since the last dump
//   shared      share-sheet requests since the last dump: files, subject, text
//   permissionRequests  permissions asked for since the last dump
//   ads         each ad object's state: banners and interstitials by unit
//               (created, loading, loaded, failed, showing, closed), the
//               video (idle, loading, ready, empty, showing)
//   log         lines written since the last dump
// The records (sounds, opened, shared, permissionRequests, log) hold the
// latest RecordRing::CAPACITY entries each; "<name>Dropped" counts the older
// ones of each that were pushed out since the last dump.
// Paths run from the scene root; a path that two siblings share gets
// "[2]", "[3]" … after the later ones.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/RecordRing.h"
#include "platform/ShareSheet.h"
#include "platform/ui/UiSystem.h"

namespace dl {

class CameraPicker;
class Engine;
class SettingsStore;

// What happened since the last dump.
struct DumpRecords {
    Recorded<RecordingAudio::Played> sounds;
    Recorded<std::string> opened;
    Recorded<ShareRequest> shared;
    Recorded<std::string> permissionRequests;
    nlohmann::json ads;
    Recorded<std::string> log;
};

// The screen as it is laid out now.
struct DumpScreen {
    std::vector<UiSystem::Placement> ui;  // UiSystem::Placements() of the scene
    float bannerSpace = 0;                // HouseAds::BannerSpace(), window pixels
    bool bannerShown = false;
    glm::vec2 window{0.0f};
};

// `picker` has the window's size as its viewport.
nlohmann::json BuildDump(Engine& engine, const SettingsStore& settings, const DumpRecords& records,
                         const DumpScreen& screen, const CameraPicker& picker);

}  // namespace dl
