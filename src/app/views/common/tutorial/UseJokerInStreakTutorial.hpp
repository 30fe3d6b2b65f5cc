#pragma once

#include <memory>

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

class BuyJokerButton;
class Image;
struct CardItem;

/// The second tutorial game's joker step. Once the card before the joker's turn has been played, the table is
/// dimmed and a free copy of the table's joker button pulses above the dim, with an arrow and the words; the real
/// button hides meanwhile. A press on the copy is the player's press on the real button, which shows again, spent;
/// nothing else completes the step. However the view goes, the real button is left showing.
class UseJokerInStreakTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 260;
    /// The layout card after which the joker is offered.
    static constexpr int CARD_BEFORE_JOKER = 48;
    /// A press this soon after the copy shows is not taken: it would be the touch that played the card.
    static constexpr double PRESS_DELAY = 0.1;

    explicit UseJokerInStreakTutorial(const SharedPopupOptions& options = nullptr);
    ~UseJokerInStreakTutorial() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The pulsing copy of the joker button; none until it shows.
    const std::shared_ptr<BuyJokerButton>& fakeJoker() const { return _fakeJoker; }
    const std::shared_ptr<Image>& glow() const { return _glow; }

protected:
    /// Touches beside the copy do nothing.
    void onTouch(const TouchEvent& event) override;

private:
    void onUsualCardAvailable(const CardItem& card);
    void showContent();
    void onFakeJokerPressed();

    std::shared_ptr<BuyJokerButton> _fakeJoker;
    std::shared_ptr<Image> _glow;
    /// The table's joker button while this view hides it.
    std::weak_ptr<BuyJokerButton> _hiddenJoker;
    bool _shown = false;
};

}  // namespace rez
