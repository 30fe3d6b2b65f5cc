/*
 * Waits until a given card is available, then covers the table and puts a glowing, pressable copy
 * of its joker button on top, with an arrow and words. The content is shown once, whether the card
 * was already in the practice history or is announced later by an event. While the copy is up the
 * real button is hidden, and a weak pointer remembers it. A press on the copy is passed on to the
 * real button and completes the step; teardown shows the button again if no press came.
 */
#include "app/views/common/tutorial/UseJokerInStreakTutorial.hpp"

#include <numbers>

#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view GLOW = "joker-highlighted";
// The words stand over the row of buttons, their middle 225 design pixels right of the joker's column; the arrow's
// tip just over the copy.
constexpr double MESSAGE_X_SHARE = 0.02;
constexpr double MESSAGE_X = 225;
constexpr double MESSAGE_RISE = 50;
constexpr double ARROW_X = -3;
constexpr double ARROW_Y = -80;
constexpr float POINTING_DOWN = std::numbers::pi_v<float>;
constexpr int ENDLESS = -1;

}  // namespace

const PopupClass UseJokerInStreakTutorial::CLASS{"app.views.common.tutorial::UseJokerInStreakTutorial",
                                                 &TutorialViewClass::USE_JOKER_IN_STREAK_TUTORIAL, false,
                                                 &makePopup<UseJokerInStreakTutorial>};

UseJokerInStreakTutorial::UseJokerInStreakTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

UseJokerInStreakTutorial::~UseJokerInStreakTutorial() = default;

void UseJokerInStreakTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    _dispatcher->listen(_eventMap, AppEvent::USUAL_CARD_IS_AVAILABLE,
                        [this](const CardItem& card) { onUsualCardAvailable(card); });
    if (const auto cards = atlas(AtlasEnum::CARDS_AND_COMMONS)) {
        _glow = std::make_shared<Image>(cards->texture(GLOW));
        _glow->setPivot(_glow->width() / 2, _glow->height() / 2);
        _glow->setVisible(false);
        _glow->setTouchable(false);
    }
    // The card may have come before this view began to listen, so the history is asked too. This
    // has to follow the making of the glow, without which `showContent` returns early.
    if (_practiceModel && _practiceModel->isCardInHistory(CARD_BEFORE_JOKER)) showContent();
}

void UseJokerInStreakTutorial::onUsualCardAvailable(const CardItem& card) {
    if (card.item == CARD_BEFORE_JOKER) showContent();
}

// Touches elsewhere are only logged, so the step goes on until the copy is pressed or the view is
// taken away.
void UseJokerInStreakTutorial::onTouch(const TouchEvent& event) {
    (void)event;
    Logging::getLogger<UseJokerInStreakTutorial>()->debug("A touch beside the joker does not end the step");
}

void UseJokerInStreakTutorial::showContent() {
    if (_shown) return;
    GameScreenView* table = gameScreen();
    const std::shared_ptr<BuyJokerButton> joker = table != nullptr ? table->buyJokerBtn() : nullptr;
    if (!joker || !_glow) return;
    // Set only once the button and the glow are both there, so a call that came too early leaves a
    // later one free to try again.
    _shown = true;
    const auto w = static_cast<float>(*_w);
    const auto h = static_cast<float>(*_h);
    const double sf = *_sf;

    joker->setFreeView(false);
    addTransparentBlackBkg();
    _fakeJoker = joker->clone();
    _fakeJoker->setFreeView(true);
    // The button's place is relative to its parent, so it is first turned into screen coordinates,
    // then measured from the middle: 900 on a screen 1200 wide becomes 300.
    const Point onScreen =
        joker->parent() != nullptr ? joker->parent()->localToGlobal({joker->x(), joker->y()}) : Point{joker->x(), joker->y()};
    _fakeJoker->setPosition(onScreen.x - w / 2, onScreen.y - h / 2);
    _glow->setPosition(_fakeJoker->x(), _fakeJoker->y());
    addChild(_glow);
    addChild(_fakeJoker);

    if (const auto box = addDialogBox(message(), MESSAGE_X_SHARE * w + MESSAGE_X * sf - w / 2, _fakeJoker->y(), MESSAGE_WIDTH)) {
        // The box's height is known only once it is built, so it is raised afterwards: a box 120
        // high at a scale of 2 moves up by 220.
        box->setY(static_cast<float>(box->y() - (box->height() + MESSAGE_RISE * sf)));
    }
    addArrow({static_cast<float>(_fakeJoker->x() + ARROW_X * sf), static_cast<float>(_fakeJoker->y() + ARROW_Y * sf)},
             POINTING_DOWN);
    table->animateButtonLoop(*_fakeJoker, *_glow, ENDLESS);

    joker->setVisible(false);
    _hiddenJoker = joker;
    _fakeJoker->setTouchable(false);
    // The copy ignores touches until the delay is over. The view may have dropped it by then,
    // hence the check.
    _juggler->delayCall(_eventMap, PRESS_DELAY, [this] {
        if (_fakeJoker) _fakeJoker->setTouchable(true);
    });
    _fakeJoker->listen(_eventMap, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        // The copy's press is the view's own; the table hears the real button's.
        context.stopPropagation();
        onFakeJokerPressed();
    });
}

void UseJokerInStreakTutorial::onFakeJokerPressed() {
    // Ends the listening first, so that a second press cannot complete the step twice.
    if (_fakeJoker) _fakeJoker->unlistenAll(_eventMap);
    if (const std::shared_ptr<BuyJokerButton> joker = _hiddenJoker.lock()) {
        // Forgotten before the dispatch, so a teardown set off by the table's handlers finds no
        // button to restore; the local pointer keeps the button alive for the calls below.
        _hiddenJoker.reset();
        joker->dispatchEvent(ButtonEvents::TRIGGERED, true);
        joker->setVisible(true);
        joker->setEnabled(false);
    }
    notifyTutorialComplete();
}

void UseJokerInStreakTutorial::preDestroy() {
    // The juggler finds its entries by the object's address, so they are removed before the
    // pointers are reset below.
    if (_glow) _juggler->removeByTarget(_glow.get());
    if (_fakeJoker) _juggler->removeByTarget(_fakeJoker.get());
    // Taken away without its press (Back, or the table going): the table's own button must not stay hidden.
    if (const std::shared_ptr<BuyJokerButton> joker = _hiddenJoker.lock()) joker->setVisible(true);
    _hiddenJoker.reset();
    AbstractTutorial::preDestroy();
    if (GameScreenView* table = gameScreen()) {
        if (const auto& tip = table->tipWidget()) tip->arrowsVisible(true);
    }
    _fakeJoker.reset();
    _glow.reset();
}

}  // namespace rez
