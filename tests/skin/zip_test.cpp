// The stored zip writer, read back by libzip (and by Info-ZIP's unzip when
// the machine has it): every entry's bytes, names and checksums, the fixed
// time, the same bytes for the same files, and the limits of the format.

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "skin/Zip.h"
#include "tests/support/PngFiles.h"
#include "tests/support/SkinPackFiles.h"
#include "tests/support/TempDir.h"

namespace dl::skin {
namespace {
using testkit::Bytes;
using testkit::FileSet;
using testkit::OpenZip;

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// Bytes of every value, so that a byte lost or moved shows.
Bytes AllBytes(std::size_t size) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
    return b;
}

std::vector<ZipFile> Entries(const FileSet& files) {
    std::vector<ZipFile> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    return entries;
}

Bytes Zipped(const FileSet& files) {
    auto zip = ZipStored(Entries(files));
    if (!zip) {
        ADD_FAILURE() << zip.error().message;
        return {};
    }
    return std::move(zip.value());
}

// A pack's kind of files, an empty one, one in a folder and names that
// need the UTF-8 flag.
const FileSet kFiles = {
    {"manifest.json", Text("{\"format_version\": 1}\n")},
    {"Skin41.png", AllBytes(5000)},
    {"empty", {}},
    {"texts/en_US.lang", Text("skinpack.Dressloft=Dressloft\n")},
    {"H\xC3\xA9ros.png", AllBytes(300)},
    {"\xE6\x9C\x8D/\xE8\xA3\x85.txt", Text("clothes")},
};

TEST(ZipStored, LibzipReadsEveryEntryBackByteForByte) {
    const Bytes zip = Zipped(kFiles);
    // ReadZipFiles reads each entry past its end, where libzip checks its
    // CRC-32 against the headers.
    EXPECT_EQ(testkit::ReadZipFiles(zip), kFiles);

    zip_t* archive = OpenZip(zip);
    ASSERT_TRUE(archive);
    ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(kFiles.size()));
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        // Strict: a name without the UTF-8 flag would be read as code page
        // 437 and come back changed.
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_STRICT);
        ASSERT_TRUE(name);
        EXPECT_TRUE(kFiles.count(name)) << name;
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat), 0);
        EXPECT_EQ(stat.comp_method, ZIP_CM_STORE) << name;
        EXPECT_EQ(stat.comp_size, stat.size) << name;
        std::tm local{};
        ASSERT_TRUE(localtime_r(&stat.mtime, &local));
        EXPECT_EQ(std::vector<int>({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec}),
                  std::vector<int>({1980, 1, 1, 0, 0, 0}))
            << name;
    }
    zip_discard(archive);

    EXPECT_EQ(Zipped(kFiles), zip) << "the same files, the same bytes";
}

TEST(ZipStored, TheChecksumsAreCrc32) {
    // The check value of CRC-32: the nine digits' checksum.
    const Bytes zip = Zipped({{"check", Text("123456789")}});
    zip_t* archive = OpenZip(zip);
    ASSERT_TRUE(archive);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, 0, 0, &stat), 0);
    EXPECT_EQ(stat.crc, 0xCBF43926u);
    zip_discard(archive);

    // A byte changed in the entry's data: libzip's read past its end fails.
    Bytes spoiled = zip;
    const std::size_t data = 30 + std::string_view("check").size();
    ASSERT_EQ(spoiled[data], '1');
    spoiled[data] = '7';
    archive = OpenZip(spoiled);
    ASSERT_TRUE(archive);
    zip_file_t* file = zip_fopen_index(archive, 0, 0);
    ASSERT_TRUE(file);
    char bytes[10];
    EXPECT_EQ(zip_fread(file, bytes, sizeof bytes), 9);
    EXPECT_EQ(zip_fread(file, bytes, sizeof bytes), -1);
    EXPECT_EQ(zip_error_code_zip(zip_file_get_error(file)), ZIP_ER_CRC);
    zip_fclose(file);
    zip_discard(archive);
}

TEST(ZipStored, UnzipTestsTheArchiveClean) {
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no unzip on this machine";
    testkit::TempDir dir("dl-zip");
    const auto path = dir / "pack.mcpack";
    ASSERT_TRUE(testkit::WriteBytes(path, Zipped(kFiles)));
    EXPECT_EQ(std::system(("unzip -tqq '" + path.string() + "'").c_str()), 0);
}

TEST(ZipStored, NoEntriesIsAnEmptyArchive) {
    const Bytes zip = Zipped({});
    EXPECT_EQ(zip.size(), 22u) << "the end record alone";
    EXPECT_EQ(testkit::ReadZipFiles(zip), FileSet{});
}

TEST(ZipStored, WhatTheFormatCannotHoldIsAnError) {
    const std::string longest(ZIP_MAX_NAME, 'n');
    const std::string tooLong(ZIP_MAX_NAME + 1, 'n');
    EXPECT_EQ(testkit::ReadZipFiles(Zipped({{longest, Text("x")}})), (FileSet{{longest, Text("x")}}));
    const std::vector<ZipFile> named = {{"a", {}}, {tooLong, {}}};
    auto refused = ZipStored(named);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("65535 bytes"), std::string::npos) << refused.error().message;

    // As many (empty) entries as fit, and one more.
    std::vector<std::string> names;
    for (std::size_t i = 0; i <= ZIP_MAX_ENTRIES; ++i) names.push_back(std::to_string(i));
    std::vector<ZipFile> entries;
    for (const std::string& name : names) entries.push_back({name, {}});
    refused = ZipStored(entries);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("65535 entries"), std::string::npos) << refused.error().message;
    entries.pop_back();
    auto full = ZipStored(entries);
    ASSERT_TRUE(full) << full.error().message;
    zip_t* archive = OpenZip(full.value());
    ASSERT_TRUE(archive);
    EXPECT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(ZIP_MAX_ENTRIES));
    EXPECT_STREQ(zip_get_name(archive, ZIP_MAX_ENTRIES - 1, 0), names[ZIP_MAX_ENTRIES - 1].c_str());
    zip_discard(archive);
}

}  // namespace
}  // namespace dl::skin
