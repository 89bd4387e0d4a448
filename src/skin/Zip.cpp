/*
 * Writes a zip archive into one byte vector in two passes over the files. A first loop checks the
 * limits and adds up the exact archive size, so nothing is written for input that is refused. The
 * next loop writes each local header, name and content while remembering the header fields and the
 * offset; the last one repeats those in the central directory, and the end record points back at
 * the directory. All numbers go through Put16 and Put32, which fix the byte order whatever the
 * machine's own.
 */
#include "skin/Zip.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace dl::skin {

namespace {

constexpr std::uint32_t LOCAL_HEADER = 0x04034b50;
constexpr std::uint32_t CENTRAL_HEADER = 0x02014b50;
constexpr std::uint32_t END_RECORD = 0x06054b50;
constexpr std::size_t LOCAL_HEADER_BYTES = 30;
constexpr std::size_t CENTRAL_HEADER_BYTES = 46;
constexpr std::size_t END_RECORD_BYTES = 22;
// Version 2.0 both made the entries (on MS-DOS, so no Unix modes are read
// from the external attributes) and is enough to read them.
constexpr std::uint16_t VERSION = 20;
// Bit 11 of the general purpose flags, 0x0800: the name is to be read as UTF-8.
constexpr std::uint16_t UTF8_NAME = 1u << 11;
constexpr std::uint16_t STORED = 0;
constexpr std::uint16_t DOS_TIME = 0;                          // 00:00:00
// The year counts from 1980 in the bits from 9 up, the month sits at bit 5 and the day at bit 0.
// Month and day count from 1, so the value is 33 and not 0, which would be no valid date.
constexpr std::uint16_t DOS_DATE = (0 << 9) | (1 << 5) | 1;  // 1980-01-01

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Lowest byte first, as zip wants: LOCAL_HEADER comes out as 50 4b 03 04, which begins with the
// letters "PK".
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The fields the local and the central header share, from the version
// needed to the extra field's length.
struct EntryFields {
    std::uint16_t flags;
    std::uint32_t crc;
    std::uint32_t size;
    std::uint16_t nameLength;
};

// Both headers take their copy from the same EntryFields, so the directory can't disagree with the
// local header. The order of the calls is the format's field order and must stay.
void PutShared(std::vector<std::uint8_t>& out, const EntryFields& e) {
    Put16(out, VERSION);
    Put16(out, e.flags);
    Put16(out, STORED);
    Put16(out, DOS_TIME);
    Put16(out, DOS_DATE);
    Put32(out, e.crc);
    Put32(out, e.size);  // compressed
    Put32(out, e.size);  // uncompressed
    Put16(out, e.nameLength);
    Put16(out, 0);  // extra field
}

void PutName(std::vector<std::uint8_t>& out, std::string_view name) { out.insert(out.end(), name.begin(), name.end()); }

}  // namespace

Result<std::vector<std::uint8_t>> ZipStored(std::span<const ZipFile> files) {
    if (files.size() > ZIP_MAX_ENTRIES) {
        return Error{"zip: " + std::to_string(files.size()) + " entries, at most " + std::to_string(ZIP_MAX_ENTRIES)};
    }
    std::uint64_t total = END_RECORD_BYTES;
    for (const ZipFile& file : files) {
        if (file.name.size() > ZIP_MAX_NAME) {
            return Error{"zip: the name of a " + std::to_string(file.name.size()) + "-byte entry is over " +
                         std::to_string(ZIP_MAX_NAME) + " bytes"};
        }
        if (file.bytes.size() > ZIP_MAX_BYTES) {
            return Error{"zip: " + std::string(file.name) + " is over " + std::to_string(ZIP_MAX_BYTES) + " bytes"};
        }
        // The name counts twice, as it stands in the local header and again in the directory. One
        // entry with a 5-byte name and 10 bytes of content makes 22 + 30 + 46 + 10 + 10 = 118.
        total += LOCAL_HEADER_BYTES + CENTRAL_HEADER_BYTES + 2 * file.name.size() + file.bytes.size();
    }
    if (total > ZIP_MAX_BYTES) {
        return Error{"zip: the archive would be " + std::to_string(total) + " bytes, over " +
                     std::to_string(ZIP_MAX_BYTES)};
    }

    // Every size and offset below is under `total`, which fits 32 bits.
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(total));
    std::vector<EntryFields> entries;
    std::vector<std::uint32_t> offsets;
    for (const ZipFile& file : files) {
        const bool utf8 = std::any_of(file.name.begin(), file.name.end(),
                                      [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        const auto size = static_cast<std::uint32_t>(file.bytes.size());
        // The inner call yields zlib's starting value. An empty file gets CRC 0 whether or not its
        // data pointer is null.
        const auto crc = static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), file.bytes.data(), size));
        const EntryFields e{utf8 ? UTF8_NAME : std::uint16_t{0}, crc, size,
                            static_cast<std::uint16_t>(file.name.size())};
        // Taken before the signature is written, because the directory must point at the start of
        // the local header, counted from the start of the archive.
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        Put32(out, LOCAL_HEADER);
        PutShared(out, e);
        PutName(out, file.name);
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
        entries.push_back(e);
    }
    // For the 118-byte example the directory starts at 30 + 5 + 10 = 45 and is 46 + 5 = 51 bytes
    // long; the 22-byte end record completes it.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Put32(out, CENTRAL_HEADER);
        Put16(out, VERSION);  // made by
        PutShared(out, entries[i]);
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, offsets[i]);
        PutName(out, files[i].name);
    }
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryOffset);
    // Fits 16 bits, since more than ZIP_MAX_ENTRIES files were refused above.
    const auto count = static_cast<std::uint16_t>(files.size());
    Put32(out, END_RECORD);
    Put16(out, 0);  // this disk
    Put16(out, 0);  // the directory's disk
    Put16(out, count);  // on this disk
    Put16(out, count);
    Put32(out, directorySize);
    Put32(out, directoryOffset);
    Put16(out, 0);  // comment
    return out;
}

}  // namespace dl::skin
