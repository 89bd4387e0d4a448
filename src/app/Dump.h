#pragma once
// The automation dump: the program's state as one JSON object.
//   scene, time,
//   objects     path → active, activeInHierarchy, world position, world euler
//   texts       path → text of every text label and input field
//   images      path → fill, tint
//   components  "path#Class" → fields, for the app's own classes
//   animators   path → triggers (since the last dump), bools, clip
//   settings    key → value
//   sounds      clips played since the last dump, with volume
//   opened      addresses opened since the last dump
//   log         lines written since the last dump
// Paths run from the scene root; a path that two siblings share gets
// "[2]", "[3]" … after the later ones.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Audio.h"

namespace dl {

class Engine;
class SettingsStore;

nlohmann::json BuildDump(Engine& engine, const SettingsStore& settings,
                         const std::vector<RecordingAudio::Played>& sounds,
                         const std::vector<std::string>& opened,
                         const std::vector<std::string>& log);

}  // namespace dl
