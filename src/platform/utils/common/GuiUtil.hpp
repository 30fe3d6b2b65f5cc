#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rez {

class Container;
class DisplayObject;
class Image;
class Texture;

/// Turns coin amounts, balances, durations and player names into the texts the screens draw,
/// and swaps the picture of a redrawn label.
class GuiUtil {
public:
    /// Whether a zero minute part is written between hours and seconds. Timers written with ":"
    /// between their parts need it: without it one hour and five seconds would read as a minute and five.
    enum class ZeroMinutes { Dropped, WrittenAfterHours };

    /// The digits grouped by threes from the right with ",": 12345 gives "12,345".
    static std::string commaNum(std::int64_t num);
    /// The number's shortest decimal text with its fraction cut, not rounded, after `fractionDigits` digits.
    static std::string formatDecimalNumber(double num, int fractionDigits);
    /// The text before the first blank: a player's first name.
    static std::string formatStrToSpace(std::string_view str);
    /// A balance with K, M or T once it reaches `pRoundingLimit`: 1234567 gives "1.23M". Fractions are cut, not rounded.
    static std::string roundNumberWithSymbols(double pNumber, double pRoundingLimit = 1000);
    static std::string trim(std::string_view pString);
    /// A duration such as "2 Hours 2 Min 02 Sec "; a zero hour or minute part is left out unless asked for.
    static std::string convertTimerHMS(std::uint32_t timerValueSeconds, std::string_view pHours = " Hours ",
                                       std::string_view pMin = " Min ", std::string_view pSec = " Sec ",
                                       ZeroMinutes zeroMinutes = ZeroMinutes::Dropped);
    /// Whether any character lies outside Latin letters, Russian and Ukrainian Cyrillic, digits and the
    /// common signs: such a name is drawn in the fall-back face.
    static bool isNotLaninAndNotCyrillic(std::string_view pString);

    /// Shows a texture in `image`, or in a new image when there is none: the image's old texture is
    /// released and it takes the new one's size. The image then lies on top of `parent`'s children.
    static std::shared_ptr<Image> updateTextTexture(std::shared_ptr<Image> image, Container& parent,
                                                    std::shared_ptr<Texture> texture);
    /// Calls `operation` for the object and then for each of its descendants, depth first, each object before its children.
    static void processForAllChildrenTree(DisplayObject& object, const std::function<void(DisplayObject&)>& operation);
    /// Disposes every picture in the tree (images, three- and nine-slice images), then releases the
    /// textures they showed; textures cut from an atlas leave the atlas whole. Containers stay.
    static void disposeAllChildrenTree(DisplayObject& object);
};

}  // namespace rez
