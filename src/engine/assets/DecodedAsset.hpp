#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineLog.hpp"

namespace pugi {
class xml_document;
}

namespace rez {

class Bitmap;
class Sound;

/// What the asset store holds, by the file's extension.
enum class AssetFileKind { PICTURE, DOCUMENT, SOUND, UNKNOWN };

/// One file of a load, on its way through the decoder and back to the store.
struct DecodedAsset {
    std::uint64_t load = 0;
    std::string name;
    std::string source;
    AssetFileKind kind = AssetFileKind::UNKNOWN;
    std::optional<std::vector<std::uint8_t>> bytes;  // none: read the file at `source`
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<const std::vector<std::uint8_t>> pictureFile;  // a picture's file, kept to restore its texture
    std::shared_ptr<pugi::xml_document> xml;
    std::shared_ptr<Sound> sound;
    std::string error;
    struct LogLine {
        LogLevel level;
        std::string source;
        std::string message;
    };
    std::vector<LogLine> log;  // written while decoding, handed to the log on the game thread
    std::uint64_t turn = 0;    // the order it was handed to the decoder, and in which it is handed back
};

}  // namespace rez
