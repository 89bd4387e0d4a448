/*
 * Reads a folder tree or an in-memory zip into the same kind of map, from relative path to
 * contents. ReadZipFiles opens its archive through OpenZip, reads each entry whole and closes the
 * archive itself.
 */
#include "SkinPackFiles.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace dl::testkit {
namespace fs = std::filesystem;

FileSet ReadFolderFiles(const fs::path& folder) {
    FileSet files;
    std::error_code ec;
    // A missing folder sets `ec` and skips the loop. An error further on ends the walk, and the
    // files read so far are returned.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) files[fs::relative(it->path(), folder).generic_string()] = ReadBytes(it->path());
    }
    return files;
}

zip_t* OpenZip(const Bytes& zip) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip doesn't copy it, so `zip` must outlive the
    // returned archive.
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        ADD_FAILURE() << "libzip cannot open the archive: " << zip_error_strerror(&error);
        // A failed open leaves the source to the caller; a successful one hands it to the archive.
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return archive;
}

std::optional<FileSet> ReadZipFiles(const Bytes& zip) {
    zip_t* archive = OpenZip(zip);
    if (!archive) return std::nullopt;
    FileSet files;
    bool whole = true;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(archive, i, 0, &stat) == 0 ? zip_fopen_index(archive, i, 0) : nullptr;
        Bytes bytes(file ? stat.size : 0);
        // The read past the entry's end is the one where libzip checks its
        // CRC-32.
        std::uint8_t past = 0;
        if (!file || zip_fread(file, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()) ||
            zip_fread(file, &past, 1) != 0) {
            ADD_FAILURE() << "libzip cannot read entry " << i << ": "
                          << (file ? zip_error_strerror(zip_file_get_error(file)) : zip_strerror(archive));
            // The loop goes on, so every unreadable entry is reported before nullopt is returned.
            whole = false;
        } else {
            files[stat.name] = std::move(bytes);
        }
        if (file) zip_fclose(file);
    }
    zip_close(archive);
    if (!whole) return std::nullopt;
    return files;
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace dl::testkit
