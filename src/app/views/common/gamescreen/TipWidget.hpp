#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/common/AbstractWidget.hpp"
#include "app/views/common/gamescreen/CardViews.hpp"

namespace rez {

class AnimatedArrow;
class Quad;
class Texture;
struct TouchEvent;

/// Points out the player's open moves in the tutorial games: a bobbing arrow over each layout card that can be
/// played now or, when none can and gold cards remain, one over the draw pile. Invisible blockers over the draw
/// pile (while a layout card can be played) and over the undo and joker buttons swallow touches there.
///
/// In its plain mode the arrows always show; in its conditional mode only after a refused touch or a touch on a
/// blocker, until the next successful action. It lies on the table's game layer, in screen coordinates. Updates
/// that come before it is built are kept, and the last is applied once it is.
class TipWidget : public AbstractWidget {
public:
    static constexpr double BLOCKER_DRAW_WIDTH = 115;
    static constexpr double BLOCKER_DRAW_HEIGHT = 120;
    static constexpr double BLOCKER_BUTTON_WIDTH = 120;
    static constexpr double BLOCKER_BUTTON_HEIGHT = 110;

    /// The layout layer (centred on the screen; card places are relative to it), the pile layer and the table's
    /// card registry.
    TipWidget(std::string viewToken, const std::shared_ptr<Container>& layoutHolder, const std::shared_ptr<Container>& pileHolder,
              std::shared_ptr<const CardViews> cards);
    ~TipWidget() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The playable layout cards, the gold cards still to collect, and whether the last action was allowed.
    void updateTip(const std::vector<int>& pointedCards, int goldenCardsLeft, bool movePossible);
    void setConditional(bool conditional);
    bool conditional() const { return _conditional; }
    void arrowsVisible(bool visible);
    bool areArrowsVisible() const { return _arrowsVisible; }

    const std::vector<std::shared_ptr<AnimatedArrow>>& arrows() const { return _arrows; }
    const std::shared_ptr<Quad>& drawPileBlocker() const { return _drawBlocker; }
    const std::shared_ptr<Quad>& undoBlocker() const { return _undoBlocker; }
    const std::shared_ptr<Quad>& jokerBlocker() const { return _jokerBlocker; }

private:
    struct ArrowPlace {
        float x;
        float y;
    };
    std::shared_ptr<Quad> makeBlocker(double width, double height, float x, float y);
    void onBlockerTouch(const TouchEvent& event, const Quad& blocker);
    std::vector<ArrowPlace> arrowPlaces(const std::vector<int>& ids, int goldLeft) const;
    void applyArrowsVisible();

    std::weak_ptr<Container> _layoutHolder;
    std::weak_ptr<Container> _pileHolder;
    std::shared_ptr<const CardViews> _cards;
    std::shared_ptr<Texture> _arrowTexture;
    int _cardWidth = 0;
    int _cardHeight = 0;
    bool _built = false;
    std::optional<std::vector<int>> _pointedCards;
    int _goldenCardsLeft = 0;
    std::shared_ptr<Quad> _drawBlocker;
    std::shared_ptr<Quad> _undoBlocker;
    std::shared_ptr<Quad> _jokerBlocker;
    bool _conditional = false;
    bool _arrowsVisible = false;
    std::vector<std::shared_ptr<AnimatedArrow>> _arrows;
};

}  // namespace rez
