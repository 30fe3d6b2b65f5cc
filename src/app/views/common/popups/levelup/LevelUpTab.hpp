#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Container.hpp"

namespace rez {

class BitmapFont;
class Image;
class Texture;

/// One reward line of the level-up popup: a plate with its icon at the right end, a light sweeping over its
/// middle, and its words. It stands on its middle.
class LevelUpTab final : public Container {
public:
    /// The pictures of a tab and the faces its words are set in; `sf` turns design pixels into stage pixels.
    struct Looks {
        std::shared_ptr<Texture> plate;
        std::shared_ptr<Texture> glow;
        std::shared_ptr<BitmapFont> wordsFont;
        std::shared_ptr<BitmapFont> figureFont;
        double sf = 1;
    };

    /// Words set in the middle of the plate.
    static std::shared_ptr<LevelUpTab> withCaption(const Looks& looks, std::shared_ptr<Texture> icon, const std::string& caption);
    /// "COIN BONUS:" against the middle and the amount after it.
    static std::shared_ptr<LevelUpTab> withCoins(const Looks& looks, std::shared_ptr<Texture> icon, std::int32_t amount);

    LevelUpTab();
    ~LevelUpTab() override;

    const std::shared_ptr<Image>& glow() const { return _glow; }

private:
    void build(const Looks& looks, std::shared_ptr<Texture> icon);
    /// Where words may lie: from the plate's left edge to just before the icon, in the tab's space.
    float wordsLeft() const;
    float wordsRight() const;
    float wordsHeight() const;

    std::shared_ptr<Image> _plate;
    std::shared_ptr<Image> _glow;
    std::shared_ptr<Image> _icon;
    double _sf = 1;
};

}  // namespace rez
