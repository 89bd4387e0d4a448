/*
 * Keeps a folder in step with IndexedDB through two halves: a C++ object that decides when to
 * write, and a page object, found by folder name, that does the reading and writing. Load passes a
 * function pointer and `this` to the page, which calls Loaded when the read ends. Sync compares
 * the watched file's signature with the last one handed over and asks the page for a write when
 * they differ. Failures queue up on the page until TakeError fetches them.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

#include "platform/SettingsStore.h"

namespace dl {

namespace {

// The page's side of a storage, Module.dlStorage[folder]: whether the load
// succeeded, the write under way and whether another is due after it, and
// the failures not yet taken. The load's end calls loaded(self, failed)
// unless the storage was closed.
using LoadedCall = void (*)(void*, int);
// IDBFS.syncfs copies IndexedDB into memory when its second argument is true, and memory into
// IndexedDB when it is false. The store object is captured by the callbacks, so they still see its
// flags after it leaves Module.dlStorage.
EM_JS(void, dl_storage_load, (const char* folderText, LoadedCall loaded, void* self), {
    const folder = UTF8ToString(folderText);
    const stores = Module.dlStorage || (Module.dlStorage = {});
    const store = {loaded : false, busy : false, again : false, closed : false, errors : [], mount : null};
    stores[folder] = store;
    const reason = (e) => (e && e.message ? e.message : String(e)) + (e && e.errno ? " (errno " + e.errno + ")" : "");
    store.sync = () => {
        if (!store.loaded || store.closed) return false;
        if (store.busy) {
            // However many requests arrive during a write, they fold into one flag: three changes
            // while busy cause one further write, which takes the folder as it is by then.
            store.again = true;
            return true;
        }
        store.busy = true;
        IDBFS.syncfs(store.mount, false, (e) => {
            store.busy = false;
            if (e) store.errors.push("cannot write the saved data to IndexedDB: " + reason(e));
            if (store.again) {
                // Cleared before the call, so that a request made during the new write can set it
                // again.
                store.again = false;
                store.sync();
            }
        });
        return true;
    };
    const end = (e) => {
        if (store.closed) return;
        if (e) {
            // Queued before `loaded` is called, because Loaded fetches the reason at once.
            store.errors.push(reason(e));
        } else {
            store.loaded = true;
        }
        wasmTable.get(loaded)(self, e ? 1 : 0);
    };
    try {
        // A mount needs an existing directory as its mount point.
        if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
        store.mount = FS.mount(IDBFS, {}, folder).mount;
    } catch (e) {
        end(e);
        return;
    }
    IDBFS.syncfs(store.mount, true, end);
});

// Starts a write of the folder, or marks one due after the write under
// way; 0 when the folder is not loaded.
EM_JS(int, dl_storage_sync, (const char* folder), {
    const store = Module.dlStorage && Module.dlStorage[UTF8ToString(folder)];
    return store && store.sync() ? 1 : 0;
});

// Moves the oldest failure not yet taken to `out`; 0 when there is none.
EM_JS(int, dl_storage_take_error, (const char* folder, char* out, int outSize), {
    const store = Module.dlStorage && Module.dlStorage[UTF8ToString(folder)];
    if (!store || store.errors.length === 0) return 0;
    stringToUTF8(store.errors.shift(), out, outSize);
    return 1;
});

// Setting `closed` is what stops a pending load from calling back with the pointer of a destroyed
// storage; removing the entry alone would not, since the callbacks hold the store itself.
EM_JS(void, dl_storage_close, (const char* folder), {
    const stores = Module.dlStorage || {};
    const store = stores[UTF8ToString(folder)];
    if (!store) return;
    store.closed = true;
    delete stores[UTF8ToString(folder)];
});

}  // namespace

WebStorage::WebStorage(std::filesystem::path folder)
    : folder_(folder.string()), watched_(SettingsFile(folder)) {}

WebStorage::~WebStorage() { dl_storage_close(folder_.c_str()); }

void WebStorage::Load(std::function<void(const Status&)> done) {
    // Stored first, because a mount that throws reaches Loaded before dl_storage_load returns.
    done_ = std::move(done);
    dl_storage_load(folder_.c_str(), &WebStorage::Loaded, this);
}

void WebStorage::Loaded(void* storage, int failed) {
    auto* self = static_cast<WebStorage*>(storage);
    Status loaded;
    if (failed) {
        const std::string reason = self->TakeError();
        loaded = Error{"cannot load " + self->folder_ + " from IndexedDB: " + reason};
    } else {
        // The file as just loaded is the baseline, so the first Sync writes nothing unless
        // something changed since.
        self->synced_ = self->Look();
    }
    // Emptied before the call, so the callback runs once; the temporary keeps it alive until it
    // returns.
    if (self->done_) std::exchange(self->done_, nullptr)(loaded);
}

void WebStorage::Sync() {
    for (std::string error = TakeError(); !error.empty(); error = TakeError()) {
        log_.Write(error + "; the next change writes it again");
    }
    // Taken before the write starts, so a later change gives a different signature. It becomes
    // synced_ only if the page accepted the request; for a folder that is not loaded synced_ stays
    // as it was.
    const Signature now = Look();
    if (now == synced_) return;
    if (dl_storage_sync(folder_.c_str())) synced_ = now;
}

// A missing file gives the default signature, equal to that of another missing file. The inode
// tells apart two saves of equal size within one second, which st_mtime in whole seconds cannot.
WebStorage::Signature WebStorage::Look() const {
    struct stat info {};
    if (::stat(watched_.c_str(), &info) != 0) return {};
    return {true, static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtime)};
}

// Removes the message from the page's queue; text beyond 255 bytes is cut to leave room for the
// terminator.
std::string WebStorage::TakeError() {
    char reason[256] = {};
    return dl_storage_take_error(folder_.c_str(), reason, sizeof reason) ? reason : "";
}

}  // namespace dl
