#pragma once
// WebStorage: the program's persistent folder in the browser, an IDBFS
// folder whose files live in memory and are kept in the page's IndexedDB
// (link with -lidbfs.js).
//
//   WebStorage storage("/data");
//   storage.Load([](const Status& loaded) { /* start the app */ });
//   // every frame, after the app's frame:
//   storage.Sync();
//
// - Load() mounts the folder (made if missing) and reads it from IndexedDB;
//   `done` runs once that finished or failed, possibly before Load()
//   returns. Call it once, and start anything that reads the folder only
//   in `done`. After a failed load the folder stays in memory alone: no
//   sync ever writes it back, so that an empty folder cannot replace what
//   IndexedDB holds.
// - Sync() is cheap enough for every frame: it looks at the settings
//   store's file in the folder (SettingsFile) and, when that changed since
//   the last sync, starts writing the folder back to IndexedDB. A change is
//   a new file in its place (every save of the settings store writes a new
//   file and renames it over the old one), or another size or modification
//   time. One write is under way at a time; a change seen during one gets
//   another write as soon as it ends. A failed write is one log line
//   (stderr, the page's console), and the next change writes again.
// - The program changes the folder only in its frames, and each frame's
//   Sync() starts the write of what it changed (a write due after another
//   starts without waiting for a frame), so a closed tab loses only a write
//   the browser did not let finish; nothing waits for the page to hide.
//
// Main thread only; one storage a folder. Destroying the storage stops its
// callbacks and writes; the folder stays mounted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Log.h"
#include "platform/Result.h"

namespace dl {

class WebStorage {
public:
    // `folder` is absolute, such as "/data".
    explicit WebStorage(std::filesystem::path folder);
    ~WebStorage();
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;

    void Load(std::function<void(const Status&)> done);
    void Sync();

private:
    // What tells one version of the watched file from the next.
    struct Signature {
        bool exists = false;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t mtime = 0;
        bool operator==(const Signature&) const = default;
    };

    // Called by the page when the load ended; `self` is the storage.
    static void Loaded(void* self, int failed);
    Signature Look() const;
    // The reason of the page's latest failure, or "" when none is left.
    std::string TakeError();

    const std::string folder_;
    const std::filesystem::path watched_;
    std::function<void(const Status&)> done_;
    Signature synced_;  // as the latest write found it
    Log log_;
};

}  // namespace dl
