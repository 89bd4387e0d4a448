/*
 * Turns the comma-joined id string in the settings into a vector and back. The queries parse the
 * string through FavoritedSkinIds(), and a change parses it, edits the vector and hands it to
 * Store(), which rewrites the whole key. Entries the parser skips therefore vanish from the
 * settings at the next change that is stored.
 */
#include "favorites/FavoriteManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/ComponentClass.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace dl {

void FavoriteManager::Describe(ClassBuilder<FavoriteManager>& c) { c.Field("skinCount", &FavoriteManager::skinCount); }

std::vector<int> FavoriteManager::FavoritedSkinIds() const {
    const std::string stored = services().settings.GetString(KEY_FAV_IDS, "");
    std::vector<int> ids;
    std::string_view rest = stored;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        if (!part.empty()) {
            int id = 0;
            const char* end = part.data() + part.size();
            const auto [ptr, ec] = std::from_chars(part.data(), end, id);
            // from_chars accepts a leading number, so "12x" yields 12 with ptr short of end; the
            // ptr test rejects that, and ec rejects overflow.
            const bool isInt = ec == std::errc() && ptr == end;
            if (isInt && id >= 0 && id < skinCount) {
                ids.push_back(id);
            } else {
                services().log.Write("FavoriteManager: skipping stored favourite \"" + std::string(part) + "\", " +
                                     (isInt ? "no such skin" : "not a skin id"));
            }
        }
        // Tested after the part is handled, because the last entry has no comma behind it: "7,12"
        // ends here with 12 already added.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

bool FavoriteManager::SkinIdIsInFavorite(int id) const {
    const std::vector<int> ids = FavoritedSkinIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Counts only entries that parse to a catalogue id, so skipped ones take up no capacity.
bool FavoriteManager::FullCapacity() const { return FavoritedSkinIds().size() >= size_t{CAPACITY}; }

void FavoriteManager::AddSkinId(int id) {
    std::vector<int> ids = FavoritedSkinIds();
    ids.push_back(id);
    Store(ids);
}

void FavoriteManager::RemoveSkinId(int id) {
    std::vector<int> ids = FavoritedSkinIds();
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) return;
    ids.erase(found);
    Store(ids);
}

void FavoriteManager::Store(const std::vector<int>& ids) {
    std::string joined;
    for (int id : ids) {
        if (!joined.empty()) joined += ',';
        joined += std::to_string(id);
    }
    SettingsStore& settings = services().settings;
    settings.SetString(KEY_FAV_IDS, joined);
    if (auto st = settings.Save(); !st.ok()) services().log.Write("FavoriteManager: " + st.error().message);
}

}  // namespace dl
