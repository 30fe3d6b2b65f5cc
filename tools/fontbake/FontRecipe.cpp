/*
 * Turns a recipe's JSON into a checked `FontRecipe`, or throws a `BakeError` that names the place
 * and the fault. `fromJson` first refuses unknown members, then reads each one through small
 * helpers that check its type and range and supply its default. The helpers share no state; they
 * take a `where` text, or name the place themselves, so that the message leads to the right
 * member. Later steps can thus rely on a glyph list that is sorted, free of duplicates and not
 * empty.
 */
#include "fontbake/FontRecipe.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/text/Utf8.hpp"

namespace rez::fontbake {

namespace {

using nlohmann::json;

// The highest code point there is.
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
// A range this long is surely a typing error; the largest alphabet we bake has a few hundred letters.
constexpr char32_t LONGEST_RANGE = 0x1000;

// Being noreturn, it lets a function such as `weightOf` end in a call to it without returning a
// value.
[[noreturn]] void fail(std::string_view where, std::string_view what) { throw BakeError(fmt::format("{}: {}", where, what)); }

// A recipe is written by hand: a member that no one reads is most likely a misspelt one.
void onlyMembers(const json& object, std::string_view where, std::initializer_list<std::string_view> known) {
    // Comes before the lookups by key, which make sense on an object alone.
    if (!object.is_object()) fail(where, "must be an object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) fail(where, fmt::format("unknown member \"{}\"", key));
    }
}

// Without a fallback the member is required. Both bounds are allowed values: a size between 4 and
// 200 may be exactly 4 or 200. The fallback itself is not checked against them.
float number(const json& object, std::string_view key, std::string_view where, std::optional<float> fallback, float least = -1e6f,
             float most = 1e6f) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (!fallback) fail(where, fmt::format("\"{}\" is missing", key));
        return *fallback;
    }
    if (!found->is_number()) fail(where, fmt::format("\"{}\" must be a number", key));
    // Read as a double and narrowed after the check, so a number too large for a float, such as
    // 1e300, is compared as it stands.
    const auto value = found->get<double>();
    if (!std::isfinite(value) || value < least || value > most)
        fail(where, fmt::format("\"{}\" must lie between {} and {}", key, least, most));
    return static_cast<float>(value);
}

// An empty string counts as a fallback: `glyphsOf` passes one to make "glyphs" optional, while
// leaving the argument out makes the member required.
std::string text(const json& object, std::string_view key, std::string_view where, std::optional<std::string> fallback = {}) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (!fallback) fail(where, fmt::format("\"{}\" is missing", key));
        return *fallback;
    }
    if (!found->is_string()) fail(where, fmt::format("\"{}\" must be a text", key));
    return found->get<std::string>();
}

Rgb colour(const json& value, std::string_view where) {
    // A value that is not a text becomes an empty one here and fails the length check below, so
    // both faults end in the same message.
    const std::string hex = value.is_string() ? value.get<std::string>() : std::string();
    Rgb result = 0;
    // `from_chars` stops at the first character that is not a hex digit, so its end must be the
    // end of the text: "#1A2B3C" gives 0x1A2B3C, while "#12G456" stops after two digits and is
    // refused.
    const bool wellFormed =
        hex.size() == 7 && hex[0] == '#' && std::from_chars(hex.data() + 1, hex.data() + 7, result, 16).ptr == hex.data() + 7;
    if (!wellFormed) fail(where, fmt::format("{} is not a colour of the form \"#RRGGBB\"", value.dump()));
    return result;
}

Rgb colourMember(const json& object, std::string_view key, std::string_view where, std::optional<Rgb> fallback = {}) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (!fallback) fail(where, fmt::format("\"{}\" is missing", key));
        return *fallback;
    }
    // Adds the key to the place, so that the message names the member as well as the object around
    // it.
    return colour(*found, fmt::format("{} \"{}\"", where, key));
}

// The match is exact, so "Bold" is refused.
Weight weightOf(const std::string& name) {
    if (name == "regular") return Weight::Regular;
    if (name == "bold") return Weight::Bold;
    if (name == "black") return Weight::Black;
    fail("\"weight\"", fmt::format("\"{}\" is none of \"regular\", \"bold\", \"black\"", name));
}

// A solid colour, or {"colors": [...], "ratios": [...], "alphas": [...], "angle": degrees} for a linear gradient
// across the line, top to bottom at 90 degrees.
Fill fillOf(const json& value) {
    // A text is a solid colour; anything else must be a gradient object, which `onlyMembers`
    // checks.
    if (value.is_string()) return Fill::solid(colour(value, "\"fill\""));
    onlyMembers(value, "\"fill\"", {"colors", "ratios", "alphas", "angle"});
    const auto colors = value.find("colors");
    if (colors == value.end() || !colors->is_array() || colors->size() < 2)
        fail("\"fill\"", "a gradient needs \"colors\" with at least two colours");
    std::vector<Rgb> rgb;
    for (const json& c : *colors) rgb.push_back(colour(c, "\"fill\" \"colors\""));
    // Stays empty when the recipe gives no "ratios", and is passed on that way; "alphas" below
    // works alike. When given, either list must be as long as "colors".
    std::vector<int> ratios;
    if (const auto found = value.find("ratios"); found != value.end()) {
        if (!found->is_array() || found->size() != rgb.size()) fail("\"fill\"", "\"ratios\" must give one ratio to each colour");
        int previous = -1;
        for (const json& r : *found) {
            if (!r.is_number_integer() || r.get<int>() < previous || r.get<int>() > 255)
                fail("\"fill\"", "\"ratios\" must be whole numbers rising from 0 to 255");
            // Kept for comparison with the next ratio. Equal neighbours pass, so 0, 128, 128, 255
            // is accepted.
            previous = r.get<int>();
            ratios.push_back(previous);
        }
    }
    std::vector<float> alphas;
    if (const auto found = value.find("alphas"); found != value.end()) {
        if (!found->is_array() || found->size() != rgb.size()) fail("\"fill\"", "\"alphas\" must give one alpha to each colour");
        for (const json& a : *found) {
            if (!a.is_number() || a.get<double>() < 0 || a.get<double>() > 1)
                fail("\"fill\"", "\"alphas\" must lie between 0 and 1");
            alphas.push_back(a.get<float>());
        }
    }
    // An angle left out means 90 degrees, top to bottom.
    return Fill::linear(rgb, alphas, ratios, number(value, "angle", "\"fill\"", 90, -360, 360));
}

// "U+0410-U+044F" or a single "U+2116".
std::pair<char32_t, char32_t> rangeOf(const json& value) {
    // Kept for the messages: a value that is not a text is shown as its JSON.
    const std::string spelled = value.is_string() ? value.get<std::string>() : value.dump();
    const auto codePoint = [&](std::string_view part) {
        std::uint32_t code = 0;
        // The length allows "U+" and one to six hex digits, which always fit 32 bits; the check
        // against the last code point follows.
        const bool ok = part.size() > 2 && part.size() <= 8 && part.starts_with("U+") &&
                        std::from_chars(part.data() + 2, part.data() + part.size(), code, 16).ptr == part.data() + part.size();
        if (!ok || code > LAST_CODE_POINT)
            fail("\"ranges\"", fmt::format("\"{}\" is not of the form \"U+0410-U+044F\"", spelled));
        return static_cast<char32_t>(code);
    };
    if (!value.is_string()) fail("\"ranges\"", fmt::format("{} is not a text such as \"U+0410-U+044F\"", spelled));
    const std::string_view whole = spelled;
    const std::size_t dash = whole.find('-');
    // Without a dash, `substr` takes the whole text and `last` equals `first`. "U+0410-U+044F"
    // gives 0x410 and 0x44F, which are 64 characters.
    const char32_t first = codePoint(whole.substr(0, dash));
    const char32_t last = dash == std::string_view::npos ? first : codePoint(whole.substr(dash + 1));
    // The order is tested first because the code points are unsigned: for a range that runs
    // backwards the subtraction would wrap round.
    if (last < first || last - first >= LONGEST_RANGE)
        fail("\"ranges\"", fmt::format("\"{}\" must run upwards over fewer than {} characters", spelled,
                                       static_cast<std::uint32_t>(LONGEST_RANGE)));
    return {first, last};
}

// Refuses 0x00 to 0x1F, 0x7F to 0x9F and the surrogates, which are halves of UTF-16 pairs and not
// characters. The space, 0x20, passes.
bool printable(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return !control && !surrogate && c <= LAST_CODE_POINT;
}

std::vector<char32_t> glyphsOf(const json& recipe) {
    // A set drops characters given twice, by "glyphs" and a range for instance, and sorts the
    // rest, so their order in the recipe does not change the result.
    std::set<char32_t> glyphs;
    for (char32_t c : decodeUtf8(text(recipe, "glyphs", "recipe", std::string()))) glyphs.insert(c);
    if (const auto ranges = recipe.find("ranges"); ranges != recipe.end()) {
        if (!ranges->is_array()) fail("\"ranges\"", "must be a list such as [\"U+0410-U+044F\"]");
        for (const json& range : *ranges) {
            const auto [first, last] = rangeOf(range);
            // `last` is at most 0x10FFFF, so the counter cannot wrap and the loop ends.
            for (char32_t c = first; c <= last; ++c) glyphs.insert(c);
        }
    }
    // Checked after both sources are gathered, so a line break typed into "glyphs" is caught just
    // as a range over control characters is.
    for (char32_t c : glyphs) {
        if (!printable(c))
            fail("\"glyphs\"",
                 fmt::format("U+{:04X} is a control character, which a font cannot show", static_cast<std::uint32_t>(c)));
    }
    if (glyphs.empty()) fail("recipe", "the glyph set is empty: give \"glyphs\" or \"ranges\"");
    return {glyphs.begin(), glyphs.end()};
}

}  // namespace

FontRecipe FontRecipe::fromJson(const nlohmann::json& json, std::string name) {
    // Goes first, so that the lookups below can take `json` to be an object. A new member has to
    // be added to this list as well, or recipes that use it are refused.
    onlyMembers(json, "recipe",
                {"face", "weight", "size", "glyphs", "ranges", "fill", "outline", "highlight", "shadow", "letterSpacing"});
    FontRecipe recipe;
    recipe.name = std::move(name);
    recipe.face = text(json, "face", "recipe");
    recipe.weight = weightOf(text(json, "weight", "recipe", std::string("bold")));
    // The one number here without a fallback: a recipe must state its size.
    recipe.size = number(json, "size", "recipe", std::nullopt, 4, 200);
    recipe.glyphs = glyphsOf(json);
    // Without "fill" the recipe keeps the value it was constructed with.
    if (const auto fill = json.find("fill"); fill != json.end()) recipe.fill = fillOf(*fill);
    // The effects are switched on by being present. An outline must name its colour; its alpha
    // defaults to 1 and its width to 2.
    if (const auto found = json.find("outline"); found != json.end()) {
        onlyMembers(*found, "\"outline\"", {"color", "alpha", "width"});
        recipe.outline = Outline{colourMember(*found, "color", "\"outline\""), number(*found, "alpha", "\"outline\"", 1, 0, 1),
                                 number(*found, "width", "\"outline\"", 2, 0.5f, 20)};
    }
    // An empty object is enough here: it gives a white highlight with alpha 0.6 and width 1.
    if (const auto found = json.find("highlight"); found != json.end()) {
        onlyMembers(*found, "\"highlight\"", {"color", "alpha", "width"});
        recipe.highlight = Highlight{colourMember(*found, "color", "\"highlight\"", 0xFFFFFF),
                                     number(*found, "alpha", "\"highlight\"", 0.6f, 0, 1),
                                     number(*found, "width", "\"highlight\"", 1, 0.5f, 10)};
    }
    // An empty object gives a black shadow with alpha 0.6, distance 2, angle 90 and blur 2.
    if (const auto found = json.find("shadow"); found != json.end()) {
        onlyMembers(*found, "\"shadow\"", {"color", "alpha", "distance", "angle", "blur"});
        recipe.shadow =
            Shadow{colourMember(*found, "color", "\"shadow\"", 0x000000), number(*found, "alpha", "\"shadow\"", 0.6f, 0, 1),
                   number(*found, "distance", "\"shadow\"", 2, 0, 20), number(*found, "angle", "\"shadow\"", 90, -360, 360),
                   number(*found, "blur", "\"shadow\"", 2, 0, 20)};
    }
    // May be negative, which draws the letters closer together.
    recipe.letterSpacing = number(json, "letterSpacing", "recipe", 0, -20, 20);
    return recipe;
}

}  // namespace rez::fontbake
