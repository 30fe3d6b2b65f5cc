/*
 * Shapes strings of paired characters with HarfBuzz and reads the kerning off the resulting glyph
 * positions. The characters are first grouped by script; then each character in turn is shaped
 * against one group of partners at a time, and the shifts found are collected by partner. A last
 * pass over the character list turns them into pairs, so the result follows that list and not the
 * grouping. Shaping runs in font units; conversion to design pixels, the threshold and the
 * rounding to baked pixels come afterwards.
 */
#include "fontbake/KerningTable.hpp"

#include <fmt/format.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "fontbake/FontRecipe.hpp"

namespace rez::fontbake {

namespace {

// Carries the C destroy function as a template argument, so the smart pointers below need no
// stored function pointer. HarfBuzz objects are reference counted: each pointer gives up just its
// own reference, and a font keeps its face alive by itself.
template <class T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* p) const { Destroy(p); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using FontPtr = std::unique_ptr<hb_font_t, Deleter<hb_font_t, hb_font_destroy>>;
using BufferPtr = std::unique_ptr<hb_buffer_t, Deleter<hb_buffer_t, hb_buffer_destroy>>;

// These values name no writing system of their own, as with digits, spaces and most punctuation,
// so such characters may pair with any script.
bool neutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Glyphs stay one to a character, so that each position tells about one pair; kerning stays on.
const std::array<hb_feature_t, 4> FEATURES = [] {
    std::array<hb_feature_t, 4> features{};
    const char* names[] = {"liga=0", "clig=0", "dlig=0", "calt=0"};
    // Length -1 means the text ends at its null character. A feature parsed without a range
    // applies to the whole buffer.
    for (std::size_t i = 0; i < features.size(); ++i) hb_feature_from_string(names[i], -1, &features[i]);
    return features;
}();

}  // namespace

std::vector<KerningPair> KerningTable::measure(const std::filesystem::path& facePath, std::span<const char32_t> glyphs,
                                               float size, float scale) {
    BlobPtr blob(hb_blob_create_from_file_or_fail(facePath.c_str()));
    if (!blob) throw BakeError(fmt::format("cannot read the face file {}", facePath.string()));
    FacePtr face(hb_face_create(blob.get(), 0));
    const unsigned unitsPerEm = hb_face_get_upem(face.get());
    if (unitsPerEm == 0) throw BakeError(fmt::format("{} is not a face file", facePath.string()));
    FontPtr font(hb_font_create(face.get()));
    // With the scale set to the em, positions come back in the face's own units, and nothing is
    // rounded before the threshold is applied.
    hb_font_set_scale(font.get(), static_cast<int>(unitsPerEm), static_cast<int>(unitsPerEm));
    // At size 40 and 1000 units to the em, one unit is 0.04 design pixels.
    const double designPerUnit = static_cast<double>(size) / unitsPerEm;

    // Partners grouped by script, each group keeping the order of `glyphs`.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::map<hb_script_t, std::vector<char32_t>> byScript;
    for (char32_t c : glyphs) byScript[hb_unicode_script(unicode, c)].push_back(c);

    std::vector<KerningPair> pairs;
    BufferPtr buffer(hb_buffer_create());
    std::vector<std::uint32_t> codes;
    for (char32_t first : glyphs) {
        const hb_script_t own = hb_unicode_script(unicode, first);
        std::map<char32_t, int> found;
        for (const auto& [script, partners] : byScript) {
            // A letter meets its own script and the neutral groups; a neutral character meets
            // every group. As each partner stands in one group, no pair is measured under two
            // scripts.
            if (!neutral(own) && !neutral(script) && script != own) continue;
            // One run "first p1 first p2 ..." measures every pair of this group at once: each copy of
            // `first` is moved by its pair with the partner after it.
            codes.clear();
            for (char32_t partner : partners) {
                codes.push_back(first);
                codes.push_back(partner);
            }
            // Clearing also resets direction, script and language, so all three are set again for
            // every run.
            hb_buffer_clear_contents(buffer.get());
            hb_buffer_add_utf32(buffer.get(), codes.data(), static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
            hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
            // The more specific side decides: a digit before Cyrillic letters is shaped as
            // Cyrillic, a digit before a full stop as Latin.
            hb_buffer_set_script(buffer.get(), !neutral(own) ? own : !neutral(script) ? script : HB_SCRIPT_LATIN);
            hb_buffer_set_language(buffer.get(), hb_language_get_default());
            hb_shape(font.get(), buffer.get(), FEATURES.data(), static_cast<unsigned>(FEATURES.size()));
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
            const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer.get(), &count);
            // A face whose required substitutions join characters anyway tells nothing reliable here.
            if (count != codes.size()) continue;
            for (std::size_t i = 0; i < partners.size(); ++i) {
                // Partner i follows the copy of `first` at index 2 * i. This holds because the run
                // is left to right and the count was checked above.
                const hb_glyph_info_t& glyph = info[2 * i];
                const hb_position_t nominal = hb_font_get_glyph_h_advance(font.get(), glyph.codepoint);
                // Kerning may shorten the advance of the first glyph or displace the second, so
                // both are added up.
                const hb_position_t shift = position[2 * i].x_advance - nominal + position[2 * i + 1].x_offset;
                const double design = shift * designPerUnit;
                // At size 40, 1000 units to the em and scale 2, a shift of -50 units is -2 design
                // pixels and is stored as -4; a shift of -20 units is -0.8 and is dropped. The
                // threshold looks at design pixels, so the same pairs are kept at every scale.
                if (std::abs(design) >= SMALLEST_SHIFT) found[partners[i]] = static_cast<int>(std::lround(design * scale));
            }
        }
        for (char32_t second : glyphs) {
            if (auto it = found.find(second); it != found.end()) pairs.push_back({first, second, it->second});
        }
    }
    return pairs;
}

}  // namespace rez::fontbake
