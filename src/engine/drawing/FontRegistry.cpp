/*
 * Keeps one process-wide font configuration and the font map built on it, both made on first use,
 * with a list of family names per alias. Registering a file adds it to the configuration, reads
 * back the family name the file carries and lists that name under the alias; a text then asks by
 * family, not by path.
 */
#include "engine/drawing/FontRegistry.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <map>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {

// A font configuration of our own that holds only registered files, so that no face of the
// machine's takes part in choosing or falling back.
struct Registry {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    std::map<std::string, std::vector<std::string>, std::less<>> families;

    ~Registry() { clear(); }
    // The pointers go back to null so that the next registration or fontMap() starts afresh, and a
    // second clear, such as the destructor's after reset(), releases nothing twice.
    void clear() {
        if (fontMap) g_object_unref(fontMap);
        if (config) FcConfigDestroy(config);
        fontMap = nullptr;
        config = nullptr;
        families.clear();
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::string familyOfFile(FcConfig* config, const std::string& path) {
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    if (!set) return {};
    // Searched from the end, where fontconfig appends new faces, so the file just added is met
    // early. The name is copied into the returned string, as the pattern owns the original.
    for (int i = set->nfont - 1; i >= 0; --i) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            path == reinterpret_cast<const char*>(file) &&
            FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            return reinterpret_cast<const char*>(family);
    }
    return {};
}

}  // namespace

bool FontRegistry::registerFace(std::string_view alias, const std::string& path) {
    Registry& r = registry();
    if (!r.config) r.config = FcConfigCreate();
    if (!FcConfigAppFontAddFile(r.config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
        EngineLog::error("FontRegistry", "cannot load the face {} for \"{}\"", path, alias);
        return false;
    }
    const std::string family = familyOfFile(r.config, path);
    if (family.empty()) {
        EngineLog::error("FontRegistry", "the face {} names no family", path);
        return false;
    }
    auto& list = r.families[std::string(alias)];
    // Bold and italic files of one family give the same name, which is listed once.
    if (std::find(list.begin(), list.end(), family) == list.end()) list.push_back(family);
    // The font map caches what it found; it must look again.
    if (r.fontMap) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(r.fontMap));
    return true;
}

bool FontRegistry::hasAlias(std::string_view alias) { return registry().families.contains(alias); }

std::vector<std::string> FontRegistry::familiesFor(std::string_view alias) {
    const Registry& r = registry();
    std::vector<std::string> result;
    // Skips families already listed: asking for the fallback alias itself adds its families once,
    // and an alias that was never registered yields the fallback's alone.
    const auto add = [&](std::string_view name) {
        if (auto found = r.families.find(name); found != r.families.end())
            for (const std::string& family : found->second)
                if (std::find(result.begin(), result.end(), family) == result.end()) result.push_back(family);
    };
    add(alias);
    add(FALLBACK);
    return result;
}

void FontRegistry::reset() { registry().clear(); }

_PangoFontMap* FontRegistry::fontMap() {
    Registry& r = registry();
    if (!r.config) r.config = FcConfigCreate();
    // Files may be registered before or after this: earlier ones are already in the configuration
    // handed over here, later ones are announced by registerFace. The caller gets a borrowed
    // pointer and must take its own reference to hold the map beyond reset().
    if (!r.fontMap) {
        r.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(r.fontMap), r.config);
    }
    return r.fontMap;
}

}  // namespace rez
