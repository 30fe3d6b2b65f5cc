/*
 * Collects named entries as copies and builds the zip archive with libzip in a memory buffer on
 * request. Building leaves the entries untouched, so more can be added and the archive built
 * again. Most of the care goes into ownership: each libzip source has to be freed by exactly one
 * side, on success and on failure.
 */
#include "engine/codec/ZipWriter.hpp"

#include <zip.h>

#include <algorithm>

#include "engine/core/EngineLog.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez {

namespace {

std::optional<std::vector<std::uint8_t>> readWhole(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size has to be known in advance, as the result is allocated once and filled by a single
    // read.
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(stat.size);
    if (zip_source_open(source) != 0) return std::nullopt;
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    // A short read counts as failure, so a partly filled vector is not returned.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return std::nullopt;
    return bytes;
}

}  // namespace

void ZipWriter::add(std::string name, std::span<const std::uint8_t> bytes) {
    // The name is compared here before it is moved from below. A replaced entry goes to the end of
    // the order rather than keeping its place.
    std::erase_if(_entries, [&](const Entry& entry) { return entry.name == name; });
    _entries.push_back(Entry{std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

void ZipWriter::add(std::string name, std::string_view text) {
    add(std::move(name), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> ZipWriter::toBytes() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        EngineLog::error("ZipWriter", "no archive buffer: {}", zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        EngineLog::error("ZipWriter", "cannot start an archive: {}", zip_error_strerror(&error));
        // A failed open does not take over the source, so it is still ours to free.
        zip_source_free(target);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    // Closing the archive would free the buffer with it; the bytes are read from it afterwards.
    zip_source_keep(target);
    bool ok = true;
    for (const Entry& entry : _entries) {
        // The entry's bytes outlive the archive, so libzip may read them in place.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // The archive takes over the source only when the add succeeds.
            if (source != nullptr) zip_source_free(source);
            ok = false;
            break;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    // After a failed add the close is skipped. A failed close leaves the archive open, so both
    // cases can read its error and must then discard it.
    if (!ok || zip_close(archive) != 0) {
        EngineLog::error("ZipWriter", "cannot build the archive: {}", zip_strerror(archive));
        zip_discard(archive);
        // Drops the reference kept above; discarding the archive dropped only its own.
        zip_source_free(target);
        return std::nullopt;
    }
    auto bytes = readWhole(target);
    zip_source_free(target);
    if (!bytes) EngineLog::error("ZipWriter", "cannot read the built archive");
    return bytes;
}

bool ZipWriter::writeTo(const std::filesystem::path& path) const {
    auto bytes = toBytes();
    // When the build fails nothing is written, and a file already at the path stays as it was.
    return bytes && FileIo::writeAtomic(path, *bytes);
}

}  // namespace rez
