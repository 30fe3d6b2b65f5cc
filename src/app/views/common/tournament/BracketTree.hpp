#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"

namespace rez {

class MaskedSprite;
class RevealMask;
class TextureAtlas;

/// The bracket lines that join two rooms of one round to the room of the next, drawn twice: plain, and over them a
/// gold copy that shows only where a winner's way has been revealed. A reveal paints a mask along one branch, at
/// once or leg by leg on the frame clock. The two trees of the map differ only in their tables.
class BracketTree : public AbstractWidget {
public:
    /// One picture of a layer, placed by the sizes of the layer's first picture (the top) and of its middle picture:
    /// x = `topWidths` top widths, y = `topHeights` top heights, plus the middle's height when `belowMiddle`.
    struct Piece {
        std::string_view texture;
        double topWidths = 0;
        double topHeights = 0;
        bool belowMiddle = false;
        /// Stretched to this many design pixels high; 0 keeps the picture's own height.
        double stretchTo = 0;
    };
    /// A leg of the animated reveal: the point moves in `seconds` to these coordinates (design pixels); a
    /// coordinate not given stays.
    struct Leg {
        double seconds;
        std::optional<double> x;
        std::optional<double> y;
    };
    /// A rounded rectangle of the immediate reveal, in design pixels.
    struct Band {
        double x, y, width, height, ellipse;
    };
    struct Branch {
        double startX, startY;
        std::array<Leg, 4> legs;
        std::array<Band, 3> bands;
    };
    struct Tables {
        std::string_view middle;
        std::vector<Piece> plain;
        std::string_view shineMiddle;
        std::vector<Piece> shine;
        Branch upper;
        Branch lower;
    };

    /// How much higher the gold copy lies than the plain lines, in design pixels.
    static constexpr double SHINE_RAISE = 2;
    /// The margin of the mask beyond the gold layer, and of each painted leg beyond the point's path.
    static constexpr double MASK_MARGIN = 10;
    static constexpr double LEG_MARGIN = 5;

    BracketTree(std::string viewToken, const Tables& tables);
    ~BracketTree() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Reveals the gold along the upper branch (to seat 0 of the next room) or the lower one (seat 1), at once or
    /// animated; `pOnFinishCallBack` runs once the whole branch shows.
    void playWinAnimation(bool pIsUpperBranch = true, bool pIsShowImmediately = false,
                          std::function<void()> pOnFinishCallBack = nullptr);

    /// The gold layer and its mask, once built.
    const std::shared_ptr<MaskedSprite>& shineLayer() const { return _maskedSprite; }
    const RevealMask* mask() const { return _maskBmp.get(); }
    /// Whether an animated reveal is still running.
    bool isRevealing() const { return !_reveals.empty(); }
    std::size_t revealCount() const { return _reveals.size(); }

    /// One animated reveal under way.
    struct Reveal;

private:
    void drawLayer(Container& layer, std::string_view middle, const std::vector<Piece>& pieces);
    void drawShinedTreeWithEmptyMask();
    void startLeg(Reveal& reveal);
    void updateMask(int pX1, int pY1, int pX2, int pY2);
    void finish(Reveal& reveal);

    const Tables& _tables;
    std::shared_ptr<TextureAtlas> _atlasTournament;
    std::shared_ptr<MaskedSprite> _maskedSprite;
    std::unique_ptr<RevealMask> _maskBmp;
    std::vector<std::unique_ptr<Reveal>> _reveals;
};

}  // namespace rez
