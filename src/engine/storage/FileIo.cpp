/*
 * Reads whole files and replaces them through a temporary beside the target. A write makes the
 * parent folder, fills and flushes the temporary, renames it over the target and then flushes the
 * folder. Filesystem errors come back as false or an empty optional, and no state is kept between
 * calls.
 */
#include "engine/storage/FileIo.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    // The system may take fewer bytes than it was offered. If 4 of 10 are taken, the next round
    // offers the remaining 6 from offset 4.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            // A signal came before any byte was taken, so the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename itself is only durable once the folder's entry is on the disk too.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened by now, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> FileIo::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on the string stream, not the bad bit here, so it yields an
    // empty string rather than none.
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

bool FileIo::writeAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, unsigned mode) {
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    // The error is not looked at here: if the folder is still missing, the open below fails and
    // logs it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // A temporary left by a crash may carry other permissions: start from a fresh file.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        EngineLog::error("FileIo", "cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the target's name on
    // a file with missing contents.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Closing may change errno, so the cause of a failed write or flush is kept for the log.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        EngineLog::error("FileIo", "cannot write {}: {}", path.string(), std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool FileIo::writeAtomic(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    return writeAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), mode);
}

bool FileIo::remove(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    // Judged by the outcome, so a file that was never there counts as removed.
    return !std::filesystem::exists(path, error);
}

bool FileIo::exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> FileIo::setAside(const std::filesystem::path& path) {
    std::error_code error;
    // Tries ".damaged", then ".damaged.1" up to ".damaged.999"; when all are taken the file stays
    // where it is.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path target = path;
        target += attempt == 0 ? std::string(".damaged") : ".damaged." + std::to_string(attempt);
        if (std::filesystem::exists(target, error)) continue;
        std::filesystem::rename(path, target, error);
        if (error) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

}  // namespace rez
