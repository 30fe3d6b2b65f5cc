#include "engine/device/DeviceFacts.hpp"

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/storage/FileIo.hpp"

namespace rez {

namespace {

constexpr const char* UNKNOWN = "unknown";

std::string firstLineOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string orUnknown(std::string text) { return text.empty() ? std::string(UNKNOWN) : text; }

}  // namespace

void DeviceFacts::read() {
    utsname name{};
    if (::uname(&name) == 0) {
        _osText = std::string(name.sysname) + " " + name.release;
        _architecture = name.machine;
    } else {
        _osText = _architecture = UNKNOWN;
    }
    // The message language wins over the general one, as it does for every program's texts.
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    _language = languageFromLocale(locale);
    // Desktop firmware names its maker and product here; containers and some boards leave them out.
    _manufacturer = orUnknown(firstLineOf("/sys/class/dmi/id/sys_vendor"));
    _model = orUnknown(firstLineOf("/sys/class/dmi/id/product_name"));
}

std::string DeviceFacts::languageFromLocale(std::string_view locale) {
    const auto end = locale.find_first_of("_.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool letters = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); });
    if (!letters || code == "c" || code == "posix") return "en";
    return code;
}

std::uint64_t DeviceFacts::freeMemoryBytes() const {
    // What can be had without swapping, which counts reclaimable caches, unlike the bare free figure.
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (in >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") return kilobytes * 1024;
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
}

std::uint64_t DeviceFacts::residentMemoryBytes() {
    // The second figure is the resident set, in pages.
    std::ifstream in("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (!(in >> size >> resident) || pageSize <= 0) return 0;
    return resident * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t DeviceFacts::freeStorageBytes() const {
    // The folder may not exist yet: measure the nearest folder above it that does.
    std::filesystem::path folder = _storageFolder.empty() ? std::filesystem::path(".") : _storageFolder;
    std::error_code error;
    while (!std::filesystem::exists(folder, error) && folder.has_parent_path() && folder != folder.parent_path()) {
        folder = folder.parent_path();
    }
    struct statvfs volume {};
    if (::statvfs(folder.c_str(), &volume) != 0) return 0;
    return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

}  // namespace rez
