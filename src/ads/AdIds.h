#pragma once
// AdIds: the ten identifiers of the maker's ad account, read from the
// config key "ad_ids" (ten entries joined by ","), in this order. The first
// of each ad unit pair is the one the app loads; the application ids and
// the second unit ids are kept for the SDK's own configuration. The values
// are not checked: a wrong one only makes its loads fail.

#include <string>

namespace dl {

class Config;
class Log;

struct AdIds {
    std::string APP_ID;
    std::string APP_ID_ALT;
    std::string WELCOME_INTERSTITIAL_ID;
    std::string WELCOME_INTERSTITIAL_ID_ALT;
    std::string SAVE_INTERSTITIAL_ID;
    std::string SAVE_INTERSTITIAL_ID_ALT;
    std::string EXIT_INTERSTITIAL_ID;
    std::string EXIT_INTERSTITIAL_ID_ALT;
    std::string BANNER_ID;
    std::string BANNER_ID_ALT;

    static constexpr int COUNT = 10;
    // Missing entries stay empty (one log line when there are not ten).
    static AdIds FromConfig(const Config& config, Log& log);
};

}  // namespace dl
