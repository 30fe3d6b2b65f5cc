/*
 * Turns numbers and durations into display texts, tidies and checks strings, and handles textures
 * in a display tree. The number formats share two helpers, one grouping digits and one cutting
 * fractions, and add the sign last so that grouping sees digits only. The tree disposal runs on
 * the general walk, which visits an object before its children.
 */
#include "platform/utils/common/GuiUtil.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Numbers.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/SlicedImage.hpp"
#include "engine/text/Utf8.hpp"

namespace rez {

namespace {

// A comma goes in where the digits left, the current one included, are a multiple of three:
// 1234567 breaks at indexes 1 and 4 and gives 1,234,567. A minus sign would be counted as a digit,
// so callers pass magnitudes.
std::string groupByThrees(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

/// The shortest text of `value` with its fraction cut after `digits` digits; no point when none remain.
std::string cutFraction(double value, int digits) {
    const std::string text = shortestText(value);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // Digits are cut, never rounded: 1.239 with two digits gives 1.23, while 1.5 with three stays
    // 1.5 without padding.
    if (digits <= 0) return text.substr(0, point);
    return text.substr(0, std::min(text.size(), point + 1 + static_cast<std::size_t>(digits)));
}

/// Halves go up, towards positive infinity: 2.5 becomes 3, -2.5 becomes -2.
double roundHalfUp(double value) {
    // Comparing the remainder avoids adding 0.5 to the value, a sum that can itself round up:
    // 0.49999999999999994 would become 1.
    const double whole = std::floor(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

struct Unit {
    double size;
    const char* symbol;
    int digits;
};
// Largest first, since the search takes the first unit that fits; the last number is how many
// decimals are kept.
constexpr Unit UNITS[] = {{1e9, "T", 3}, {1e6, "M", 2}, {1e3, "K", 1}};

bool isLatin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool isCyrillic(char32_t c) {
    // The run from А to я; the letters listed below lie outside it.
    if (c >= 0x0410 && c <= 0x044F) return true;
    switch (c) {
        case 0x0401:  // Ё
        case 0x0451:  // ё
        case 0x0404:  // Є
        case 0x0454:  // є
        case 0x0406:  // І
        case 0x0456:  // і
        case 0x0407:  // Ї
        case 0x0457:  // ї
            return true;
        default: return false;
    }
}

bool isDigitOrSign(char32_t c) {
    static constexpr std::u32string_view SIGNS = U" \u2116`\"~!@#$%^&*()_+-=\\[]|;:',./<>{}?";
    return (c >= U'0' && c <= U'9') || SIGNS.find(c) != std::u32string_view::npos;
}

}  // namespace

std::string GuiUtil::commaNum(std::int64_t num) {
    // Through the unsigned magnitude, which holds even the most negative number.
    const auto magnitude = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    return (num < 0 ? "-" : "") + groupByThrees(std::to_string(magnitude));
}

std::string GuiUtil::formatDecimalNumber(double num, int fractionDigits) { return cutFraction(num, fractionDigits); }

// Without a blank `find` gives npos and the whole text is copied; a leading blank gives an empty
// text.
std::string GuiUtil::formatStrToSpace(std::string_view str) { return std::string(str.substr(0, str.find(' '))); }

// Rounds first, then shortens: 1234567 with a limit of 10000 becomes 1.234567 millions and gives
// 1.23M. Below the limit, or below 1000 whatever the limit, the number is written in full with
// commas.
std::string GuiUtil::roundNumberWithSymbols(double pNumber, double pRoundingLimit) {
    if (!std::isfinite(pNumber)) return "0";
    const double rounded = roundHalfUp(pNumber);
    const double magnitude = std::fabs(rounded);
    std::string text;
    const Unit* unit = nullptr;
    if (!(magnitude < pRoundingLimit)) {
        for (const Unit& candidate : UNITS) {
            if (magnitude >= candidate.size) {
                unit = &candidate;
                break;
            }
        }
    }
    if (unit == nullptr) {
        text = groupByThrees(std::to_string(truncateToInt64(magnitude)));
    } else {
        const double quotient = magnitude / unit->size;
        const std::string cut = cutFraction(quotient, unit->digits);
        const std::size_t point = cut.find('.');
        // Whole part and fraction are joined separately so that commas reach only the former:
        // 1234567890123 gives 1,234.567T.
        text = groupByThrees(std::to_string(truncateToInt64(quotient))) + (point == std::string::npos ? "" : cut.substr(point)) +
               unit->symbol;
    }
    // The sign comes from the rounded value, so -0.4 gives 0 and not -0.
    return (rounded < 0 ? "-" : "") + text;
}

std::string GuiUtil::trim(std::string_view pString) {
    constexpr std::string_view WHITE = " \t\n\r\f\v";
    const std::size_t first = pString.find_first_not_of(WHITE);
    if (first == std::string_view::npos) return "";
    // `first` was found, so the search from the end finds a character too, at the latest that same
    // one.
    return std::string(pString.substr(first, pString.find_last_not_of(WHITE) - first + 1));
}

// With the units "h ", "m " and "s", 3665 gives "1h 1m 05s" and 5 gives "5s". For 3605 the minutes
// are left out, "1h 05s", unless `WrittenAfterHours` asks for "1h 0m 05s". Hours are not carried
// into days.
std::string GuiUtil::convertTimerHMS(std::uint32_t timerValueSeconds, std::string_view pHours, std::string_view pMin,
                                     std::string_view pSec, ZeroMinutes zeroMinutes) {
    const std::uint32_t h = timerValueSeconds / 3600;
    const std::uint32_t m = (timerValueSeconds - 3600 * h) / 60;
    const std::uint32_t s = timerValueSeconds - 3600 * h - 60 * m;
    std::string text;
    if (h > 0) text += std::to_string(h).append(pHours);
    if (m > 0 || (h > 0 && zeroMinutes == ZeroMinutes::WrittenAfterHours)) text += std::to_string(m).append(pMin);
    if (s < 10 && !text.empty()) text += '0';
    return text + std::to_string(s).append(pSec);
}

// True as soon as one character is no Latin or listed Cyrillic letter, digit or sign; an empty
// text gives false.
bool GuiUtil::isNotLaninAndNotCyrillic(std::string_view pString) {
    for (char32_t c : decodeUtf8(pString)) {
        if (!isLatin(c) && !isCyrillic(c) && !isDigitOrSign(c)) return true;
    }
    return false;
}

std::shared_ptr<Image> GuiUtil::updateTextTexture(std::shared_ptr<Image> image, Container& parent,
                                                  std::shared_ptr<Texture> texture) {
    if (!image) {
        image = std::make_shared<Image>(std::move(texture));
    } else {
        // The old texture is released before it is replaced, but not when the same one is passed
        // again, as the image is about to show it.
        if (image->texture() && image->texture() != texture) image->texture()->release();
        image->setTexture(std::move(texture));
        image->readjustSize();
    }
    parent.addChild(image);
    return image;
}

// The copied list also holds a share in each child, so one removed by the operation stays alive
// until the walk has visited it.
void GuiUtil::processForAllChildrenTree(DisplayObject& object, const std::function<void(DisplayObject&)>& operation) {
    operation(object);
    auto* container = dynamic_cast<Container*>(&object);
    if (container == nullptr) return;
    // A copy of the list: the operation may add or remove children while the walk goes on.
    const std::vector<std::shared_ptr<DisplayObject>> children = container->children();
    for (const auto& child : children) processForAllChildrenTree(*child, operation);
}

void GuiUtil::disposeAllChildrenTree(DisplayObject& object) {
    std::vector<std::shared_ptr<Texture>> noted;
    processForAllChildrenTree(object, [&noted](DisplayObject& node) {
        if (auto* image = dynamic_cast<Image*>(&node)) {
            if (image->texture()) noted.push_back(image->texture());
            image->dispose();
        } else if (auto* sliced = dynamic_cast<SlicedImage*>(&node)) {
            if (sliced->texture()) noted.push_back(sliced->texture());
            sliced->dispose();
        }
    });
    // Released only after the whole walk, so no image still to be visited loses a texture it
    // shares. A shared texture is noted once per image and so released as many times.
    for (const auto& texture : noted) texture->release();
}

}  // namespace rez
