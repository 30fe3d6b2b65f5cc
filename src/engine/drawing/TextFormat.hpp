#pragma once

#include <string>

#include "engine/text/TextAlign.hpp"

namespace rez {

/// How a text is set: the face's alias, the size in pixels, the style, and how lines are placed.
struct TextFormat {
    std::string font = "primary";
    float size = 12;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    /// Above 0, lines wrap at words to fit this width; otherwise only line breaks in the text start new lines.
    float wrapWidth = 0;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace rez
