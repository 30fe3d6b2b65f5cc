#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rez {

/// The screen the game plays on. On the desktop it is fixed at launch by the game's options.
struct ScreenFacts {
    int width = 0;
    int height = 0;
    int dpi = 0;
};

/// What the game may learn of the device it runs on. The fixed facts are read once by `read`;
/// free memory and free space are measured at each call.
class DeviceFacts {
public:
    DeviceFacts(ScreenFacts screen, std::filesystem::path storageFolder)
        : _screen(screen), _storageFolder(std::move(storageFolder)) {}

    void read();

    const ScreenFacts& screen() const { return _screen; }
    /// The system's name and version, as "Linux 6.1.0-13-amd64".
    const std::string& osText() const { return _osText; }
    /// The processor architecture, as "x86_64".
    const std::string& architecture() const { return _architecture; }
    /// The user's language as a two-letter code, "en" when the environment names none.
    const std::string& language() const { return _language; }
    const std::string& manufacturer() const { return _manufacturer; }
    const std::string& model() const { return _model; }

    std::uint64_t freeMemoryBytes() const;
    /// The memory this process holds in RAM now; 0 where the system does not tell.
    static std::uint64_t residentMemoryBytes();
    /// Free space on the volume that holds the storage folder, for the game's own use.
    std::uint64_t freeStorageBytes() const;

    /// "pt_BR.UTF-8" gives "pt"; "C", "POSIX" and nothing give "en".
    static std::string languageFromLocale(std::string_view locale);

private:
    ScreenFacts _screen;
    std::filesystem::path _storageFolder;
    std::string _osText;
    std::string _architecture;
    std::string _language = "en";
    std::string _manufacturer;
    std::string _model;
};

}  // namespace rez
