/*
 * Splits the comma-joined config text into pieces and copies them by position into the struct's
 * fields, after forcing the list to exactly COUNT entries.
 */
#include "ads/AdIds.h"

#include <vector>

#include "platform/Config.h"
#include "platform/Log.h"

namespace dl {

AdIds AdIds::FromConfig(const Config& config, Log& log) {
    const std::string text = config.GetString("ad_ids");
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (!text.empty()) {
        // Empty pieces are kept so that later entries hold their position: "a,,b" gives "a", ""
        // and "b", and a trailing comma adds one more empty entry.
        const std::size_t comma = text.find(',', start);
        entries.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (entries.size() != COUNT) {
        log.Write("ad_ids: expected " + std::to_string(COUNT) + " entries, got " + std::to_string(entries.size()));
    }
    // Extra entries are cut and missing ones become empty strings, which keeps the indexing below
    // in bounds.
    entries.resize(COUNT);
    AdIds ids;
    std::string* fields[COUNT] = {&ids.APP_ID,
                                  &ids.APP_ID_ALT,
                                  &ids.WELCOME_INTERSTITIAL_ID,
                                  &ids.WELCOME_INTERSTITIAL_ID_ALT,
                                  &ids.SAVE_INTERSTITIAL_ID,
                                  &ids.SAVE_INTERSTITIAL_ID_ALT,
                                  &ids.EXIT_INTERSTITIAL_ID,
                                  &ids.EXIT_INTERSTITIAL_ID_ALT,
                                  &ids.BANNER_ID,
                                  &ids.BANNER_ID_ALT};
    for (int i = 0; i < COUNT; ++i) *fields[i] = entries[i];
    return ids;
}

}  // namespace dl
