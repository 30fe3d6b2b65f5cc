/*
 * Builds archives with ZipWriter and reads them back through libzip, so the check does not rely on
 * the writer's own idea of the format. unpack turns archive bytes into a map from entry name to
 * content and compression method, and an archive it cannot open becomes an empty map. The tests
 * cover output to memory and output to a file.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>

#include "engine/codec/ZipWriter.hpp"
#include "engine/storage/FileIo.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

struct ReadEntry {
    std::string content;
    // Looking up an absent name in the map creates an entry with this value and no content, so a
    // missing entry fails the comparisons.
    int method = -1;
};

// Reads an archive back with the library's reader, as an outside unpacker would.
std::map<std::string, ReadEntry> unpack(const std::vector<std::uint8_t>& bytes) {
    std::map<std::string, ReadEntry> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership with the caller: libzip reads the vector in place, so it must outlive
    // the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    // ZIP_CHECKCONS asks for stricter consistency checks on opening.
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the archive.
        if (source != nullptr) zip_source_free(source);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        ReadEntry entry;
        entry.method = stat.comp_method;
        // Sized to the uncompressed length first, because zip_fread writes straight into the
        // string.
        entry.content.resize(stat.size);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, entry.content.data(), stat.size);
        zip_fclose(file);
        entries[stat.name] = entry;
    }
    zip_close(archive);
    return entries;
}

TEST(ZipWriter, ArchivesNamedEntriesFromMemoryDeflated) {
    ZipWriter zip;
    const std::string log(5000, 'x');
    zip.add("log_01_02_2026__ 10_11_12_013.txt", log);
    const std::vector<std::uint8_t> picture = {0xFF, 0xD8, 0xFF, 0x00, 0x01};
    zip.add("screenshot.jpeg", picture);
    zip.add("note.txt", std::string_view("first"));
    // The same name again replaces the earlier entry, so four adds leave three entries.
    zip.add("note.txt", std::string_view("second"));
    EXPECT_EQ(zip.entryCount(), 3U);

    auto bytes = zip.toBytes();
    ASSERT_TRUE(bytes);
    // The whole archive, headers and other entries included, is smaller than the log alone.
    EXPECT_LT(bytes->size(), log.size()) << "the log is compressed";
    auto entries = unpack(*bytes);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries["log_01_02_2026__ 10_11_12_013.txt"].content, log);
    EXPECT_EQ(entries["log_01_02_2026__ 10_11_12_013.txt"].method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries["screenshot.jpeg"].content, std::string(picture.begin(), picture.end()));
    EXPECT_EQ(entries["note.txt"].content, "second");
}

TEST(ZipWriter, WritesTheSameArchiveToAFile) {
    test::TempFolder folder;
    ZipWriter zip;
    zip.add("a.txt", std::string_view("alpha"));
    ASSERT_TRUE(zip.writeTo(folder / "logs.zip"));
    auto stored = FileIo::read(folder / "logs.zip");
    ASSERT_TRUE(stored);
    auto entries = unpack(std::vector<std::uint8_t>(stored->begin(), stored->end()));
    EXPECT_EQ(entries["a.txt"].content, "alpha");
}

}  // namespace
}  // namespace rez
