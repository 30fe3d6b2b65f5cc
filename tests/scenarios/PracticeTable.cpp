/*
 * Drives a practice match by touch and checks that what is on screen agrees with the rules model.
 * Screen, models and popups are looked up in the game's container on each call, so nothing is held
 * over when a screen is replaced. The usual order is an offline start, then the offer, the
 * countdown and the taps, with a settle after them so that cards land before the comparison.
 * Playing to a win or to a standstill builds on those same taps, and the comparison returns its
 * findings as sentences, where an empty list means agreement.
 */
#include "scenarios/PracticeTable.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/models/StoresModel.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/CountDownWidget.hpp"
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/game/NoMovesPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "app/views/game/cards/TwoSidedCard.hpp"
#include "engine/display/Container.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "rules/Solver.hpp"

namespace rez::test {

namespace {

// Visibility is inherited: one hidden or fully transparent ancestor hides the object, so the walk
// goes from the object itself up to the root. An alpha of 0.01 still counts as shown, 0 does not.
bool shown(const DisplayObject& object) {
    if (!object.onStage()) return false;
    for (const DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    return true;
}

// A card without a value is printed as gold, so id 12 with no value reads "12 (gold)".
std::string named(const rules::Card& card) { return std::to_string(card.id) + " (" + card.value.value_or("gold") + ")"; }

}  // namespace

bool PracticeTable::reachFromOfflineStart() {
    if (!_game.runUntil([&] { return _game.shows("Play Offline"); })) return false;
    _game.run(0.5);
    if (!_game.tap("Play Offline")) return false;
    return _game.runUntil([&] { return view() != nullptr && popupIs(PracticeCountdownPopup::CLASS); });
}

// Both conditions are needed: the view must report play and the countdown popup must be gone, or a
// following tap could meet the popup. Gives up with false after 10 seconds.
bool PracticeTable::countdownOver() {
    return _game.runUntil([&] { return view() != nullptr && view()->playing() && !popupIs(PracticeCountdownPopup::CLASS); }, 10);
}

// Null when the current view has expired or is some other screen, such as the lobby. Callers that
// may run away from the table check for that.
std::shared_ptr<GameScreenView> PracticeTable::view() const {
    auto& screens = _game.root().container().get<AppController>("AppController");
    return std::dynamic_pointer_cast<GameScreenView>(screens.currentView().lock());
}

PracticeModel& PracticeTable::model() const { return _game.root().container().get<PracticeModel>("PracticeModel"); }

UserStatsModel& PracticeTable::stats() const { return _game.root().container().get<UserStatsModel>("StatsModel"); }

InGameStore* PracticeTable::store() const { return _game.root().container().get<StoresModel>("StoresModel").inGameStore().get(); }

MobilePopupManager& PracticeTable::popups() const { return _game.root().container().get<MobilePopupManager>("PopupManager"); }

// False when there is no popup, and also when the popup carries no class descriptor.
bool PracticeTable::popupIs(const PopupClass& popupClass) const {
    IPopup* popup = popups().popup();
    if (popup == nullptr) return false;
    const ClassDescriptor* shownClass = popup->view().classDescriptor();
    return shownClass != nullptr && shownClass->isA(popupClass);
}

// Cards move in two ways, and both must be at rest: arrivals still in flight, and animations the
// scene runs on cards it already holds. Without a table nothing moves, so settle() then succeeds
// at once.
bool PracticeTable::cardsMoving() const {
    const auto table = view();
    if (table == nullptr) return false;
    if (table->arrivals().inFlight() > 0) return true;
    return std::any_of(table->scene().cards->begin(), table->scene().cards->end(),
                       [&](const auto& entry) { return table->scene().isAnimating(*entry.second); });
}

// Being visible is not enough: the banner's bounds, measured in the table's coordinates, must
// start at y 0 or beyond. At y -20 it is still sliding in and does not count.
bool PracticeTable::bannerIn() const {
    const auto table = view();
    if (table == nullptr || table->endGameBanner().widget() == nullptr) return false;
    const DisplayObject& banner = *table->endGameBanner().widget();
    return shown(banner) && banner.bounds(table.get()).y >= 0;
}

bool PracticeTable::settle(double maxSeconds) {
    return _game.runUntil([&] { return !cardsMoving(); }, maxSeconds);
}

std::shared_ptr<OneSidedCard> PracticeTable::card(int id) const {
    const auto table = view();
    return table != nullptr ? table->scene().card(id) : nullptr;
}

bool PracticeTable::tapCard(int id) {
    const auto view = card(id);
    return view != nullptr && _game.tap(*view);
}

// The back of the draw list is the card to touch: with ids 3, 8, 5 the tap goes to 5. An empty
// pile gives false without a touch.
bool PracticeTable::tapDraw() {
    const rules::CardList& draw = model().drawCards();
    return !draw.empty() && tapCard(draw.back()->id);
}

bool PracticeTable::tapButton(const DisplayObject* button) { return button != nullptr && _game.tap(*button); }

// The cast gives null both for no popup and for a popup of another class, so either case returns
// false.
bool PracticeTable::closeNoMovesOffer() {
    auto* offer = dynamic_cast<NoMovesPopup*>(popups().popup());
    return offer != nullptr && tapButton(offer->closeButton().get());
}

int PracticeTable::coins() const { return stats().balance(); }

// Solves the match from its present standing, then replays the steps as touches. A position the
// solver does not call won returns false before any touch. The table is compared after each step,
// so a mismatch is reported at the touch that caused it.
bool PracticeTable::playToWin() {
    const rules::Solution solution = rules::solve(standing(model()));
    if (solution.verdict != rules::Solution::Verdict::Won) return false;
    for (const rules::Step& step : solution.steps) {
        if (!(step.kind == rules::Step::Kind::Draw ? tapDraw() : tapCard(step.cardId))) return false;
        settle();
        const std::vector<std::string> shownWrong = differences();
        EXPECT_EQ(shownWrong, std::vector<std::string>{}) << "after touching " << step.cardId;
        if (!shownWrong.empty()) return false;
        // The match may end before the listed steps run out; the gold count below decides success,
        // not the number of steps replayed.
        if (!model().isPlaying()) break;
    }
    return model().goldenCardsNum() == model().goldenCardsTotal();
}

// Empties the draw pile first, then plays whatever moves remain. True only if the match is still
// on with no move left, so a last move that ends the match gives false.
bool PracticeTable::drawToStuck() {
    while (!model().drawCards().empty()) {
        if (!tapDraw()) return false;
        settle();
    }
    // The bound keeps the loop finite; if moves still remain after 60 touches, the final check
    // returns false.
    for (int guard = 0; guard < 60 && !model().getPossibleMoves().empty(); ++guard) {
        if (!tapCard(model().getPossibleMoves().front())) return false;
        settle();
    }
    return model().isPlaying() && model().getPossibleMoves().empty();
}

std::unique_ptr<GameRun> offlineStart(DevServer& server, Device& device) {
    // An earlier call on the same server leaves its 503 answers in place, and the first run has to
    // reach the server to log in.
    server.backend().faults().clear();
    {
        // This run lives in its own scope so that it is destroyed before the second one opens on
        // the same device.
        GameRun first(server, device);
        first.start();
        // A returning guest is logged in without a touch.
        EXPECT_TRUE(first.runUntil([&] { return first.shows("Play As a Guest") || first.logged("event=user stats success"); }));
        if (first.shows("Play As a Guest")) {
            EXPECT_TRUE(first.tap("Play As a Guest"));
        }
        EXPECT_TRUE(first.runUntil([&] { return first.logged("event=user stats success"); }));
        first.run(1);
        // Put away, as a phone is: the device keeps the player's state.
        first.app().foregroundChanged(false);
        first.run(1);
    }
    // Set only after the first run has logged in. Server refusal and lost connection are both in
    // place before the second start.
    server.backend().faults().answerStatus(503, 1'000'000);
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 503");
    game->network().setConnected(false);
    game->openGpu();
    game->start();
    return game;
}

// Collects all mismatches instead of stopping at the first. Meant for a settled table, as the
// views can trail the model while cards fly.
std::vector<std::string> PracticeTable::differences() const {
    std::vector<std::string> found;
    const auto table = view();
    // A missing table counts as a difference, so it cannot pass for agreement.
    if (table == nullptr) return {"no table on screen"};
    const TableScene& scene = table->scene();
    const PracticeModel& rules = model();

    // The layout: every card there as the rules turned it, and none that has left it.
    const std::vector<int>& collected = rules.collectedGoldenCardIds();
    const auto isCollected = [&](int id) { return std::find(collected.begin(), collected.end(), id) != collected.end(); };
    for (const rules::CardPtr& record : rules.layoutCards()) {
        // A collected gold card keeps its record in the layout, and its view has gone to the shelf.
        if (isCollected(record->id)) continue;
        const auto card = scene.card(record->id);
        if (card == nullptr) {
            found.push_back("layout card " + named(*record) + " has no view");
            continue;
        }
        if (card->parent() != scene.layoutHolder.get()) found.push_back("layout card " + named(*record) + " is off the layout");
        if (!shown(*card)) found.push_back("layout card " + named(*record) + " does not show");
        // Once the match is over the rules hear no more turns: a card still turning up then keeps its old record.
        if (const auto* twoSided = dynamic_cast<const TwoSidedCard*>(card.get());
            rules.isPlaying() && twoSided != nullptr && twoSided->facedDown() != record->faceDown) {
            found.push_back("layout card " + named(*record) + (record->faceDown ? " shows its face" : " shows its back"));
        }
    }
    // The reverse check: a visible card view still held by the layout must have a record there and
    // must not be a collected gold card.
    for (const auto& child : scene.layoutHolder->children()) {
        const auto* card = dynamic_cast<const OneSidedCard*>(child.get());
        if (card == nullptr || !card->visible()) continue;
        const bool onLayout =
            !isCollected(card->id()) && std::any_of(rules.layoutCards().begin(), rules.layoutCards().end(),
                                                    [&](const rules::CardPtr& record) { return record->id == card->id(); });
        if (!onLayout) found.push_back("card " + std::to_string(card->id()) + " lies on the layout after leaving it");
    }

    // The open pile: its top card on top of the pile layer, face up.
    if (!rules.pileCards().empty()) {
        const rules::Card& top = *rules.pileCards().back();
        const OneSidedCard* shownTop = nullptr;
        // Later children are drawn over earlier ones, so the last visible match is the top card.
        // With pile cards 4, 9, 7 as children and 7 hidden, 9 is taken as shown.
        for (const auto& child : scene.pileHolder->children()) {
            const auto* card = dynamic_cast<const OneSidedCard*>(child.get());
            const bool onPile =
                card != nullptr && std::any_of(rules.pileCards().begin(), rules.pileCards().end(),
                                               [&](const rules::CardPtr& record) { return record->id == card->id(); });
            if (onPile && card->visible()) shownTop = card;
        }
        if (shownTop == nullptr) {
            found.push_back("the open pile shows no card");
        } else if (shownTop->id() != top.id) {
            found.push_back("the open pile shows " + std::to_string(shownTop->id()) + " on top of " + named(top));
        } else if (shownTop->facedDown()) {
            found.push_back("the open pile's top card " + named(top) + " shows its back");
        }
    }

    // The draw pile's counter, or the buy-cards button once it is empty.
    const std::size_t drawLeft = rules.drawCards().size();
    const auto& counter = table->drawNumWidget();
    if (drawLeft > 0) {
        if (counter == nullptr || !shown(*counter)) {
            found.push_back("no draw counter with " + std::to_string(drawLeft) + " cards to draw");
        } else if (counter->numberText() != nullptr && counter->numberText()->text() != std::to_string(drawLeft)) {
            found.push_back("the draw counter shows " + counter->numberText()->text() + " of " + std::to_string(drawLeft));
        }
    } else if (table->buyCardsBtn() == nullptr || !shown(*table->buyCardsBtn())) {
        found.push_back("no buy-cards button on an empty draw pile");
    }

    // The player's shelf: a gold card for each one collected.
    const auto& shelf = table->userProfileDisplay();
    // With two cards collected and one activated, the entry reads "the shelf holds 1 gold cards of
    // 2".
    const auto onShelf = static_cast<int>(collected.size());
    if (shelf != nullptr && shelf->activatedCount() != onShelf) {
        found.push_back("the shelf holds " + std::to_string(shelf->activatedCount()) + " gold cards of " +
                        std::to_string(onShelf));
    }
    return found;
}

}  // namespace rez::test
