#pragma once
// FavoriteManager: the user's favourite skin ids, kept in the SettingsStore
// under KEY_FAV_IDS as decimal ids joined by "," in the order they were
// added ("7,12,3"; "" or a missing key is the empty list). The stored string
// is the whole state: every call reads it afresh, so changes made through
// one caller are seen at once by every other. This class is the only writer
// of the key. Entries that are empty are skipped when reading; an entry that
// is not a decimal 32-bit integer, or not the id of a catalogue skin (from 0
// to skinCount - 1; the file edited by hand), is skipped with one log line.
// Every change is saved at once, so no favourite waits in memory for a later
// save. Main thread only.

#include <string>
#include <vector>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;

class FavoriteManager : public Component {
public:
    static constexpr int CAPACITY = 16;
    static inline const std::string KEY_FAV_IDS = "favorited_ids";

    int skinCount = 0;  // scene field: the catalogue's size

    static void Describe(ClassBuilder<FavoriteManager>& c);

    // A fresh list each call, oldest first.
    std::vector<int> FavoritedSkinIds() const;
    bool SkinIdIsInFavorite(int id) const;
    // True from CAPACITY entries on.
    bool FullCapacity() const;
    // Appends without checking for duplicates or capacity (the caller does),
    // and saves.
    void AddSkinId(int id);
    // Removes the first entry equal to `id` and saves; an absent id writes
    // nothing.
    void RemoveSkinId(int id);

private:
    void Store(const std::vector<int>& ids);
};

}  // namespace dl
