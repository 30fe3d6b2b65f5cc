#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextAlign.hpp"

namespace rez {

struct PlainLook;

/// The game's fixed captions: for each, the atlas that holds it, its key, its words, face, size and style.
class FixedTexts final {
public:
    FixedTexts() = delete;

    enum class Style {
        GoldPurple,
        GoldWinner,
        GoldTeal,
        GoldPurchase,
        GoldShop,
        GoldOrange,
        Celebration,
        Collectible,
        Plate,
        Plain,
        Offer
    };

    struct Caption {
        std::string_view atlas;
        std::string key;
        std::string words;
        double size = 0;
        Style style = Style::Plain;
        /// The look of a plain caption; none for the other styles.
        const PlainLook* look = nullptr;
        std::string_view font;
        TextAlign align = TextAlign::Left;
    };

    /// Every caption, atlas by atlas, in the order they are drawn.
    static const std::vector<Caption>& all();
    /// The words with every upper-case letter made lower case, nothing else changed: the keys of the
    /// celebrations and rewards, which screens form the same way.
    static std::string lowerCase(std::string_view words);
};

}  // namespace rez
