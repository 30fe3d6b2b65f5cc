#pragma once

#include <string>
#include <string_view>
#include <vector>

struct _PangoFontMap;

namespace rez {

/// The faces that texts may use, each family under an alias such as "primary". Texts see only the faces
/// registered here, from files the caller names, so that they look the same on every machine. A glyph
/// that a face lacks is taken from the faces of the fallback alias.
class FontRegistry {
public:
    static constexpr std::string_view FALLBACK = "arial";

    /// Loads a face file under an alias. An alias may take several files of one family (bold, italic);
    /// false, with a log line, when the file cannot be read as a face.
    static bool registerFace(std::string_view alias, const std::string& path);
    static bool hasAlias(std::string_view alias);
    /// The families a text in this alias asks for, in order: the alias's own, then the fallback's.
    static std::vector<std::string> familiesFor(std::string_view alias);
    /// Forgets every face. Texts already laid out keep what they hold.
    static void reset();

private:
    friend class TextLayout;
    /// The font map of the registered faces; made on first use.
    static _PangoFontMap* fontMap();
};

}  // namespace rez
