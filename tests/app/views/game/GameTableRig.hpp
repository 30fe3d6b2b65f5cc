#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/managers/ViewManager.hpp"
#include "app/views/common/gamescreen/TableRig.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/game/cards/CardsRig.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "rules/Spread.hpp"

namespace rez::test {

/// A spread built in code: `drawPile` values bottom first (the last one opens the pile, ids from 100), and layout
/// cards, which the test shapes.
inline rules::Spread spreadOf(const std::vector<std::string>& drawPile, std::vector<rules::Card> layout) {
    rules::Spread spread;
    for (std::size_t i = 0; i < drawPile.size(); ++i) {
        spread.drawPileCards.push_back(std::make_shared<rules::Card>(drawPileCard(100 + static_cast<int>(i), drawPile[i])));
    }
    for (rules::Card& card : layout) spread.layoutCards.push_back(std::make_shared<rules::Card>(std::move(card)));
    return spread;
}
/// A layout card at a place of the spread, free unless it lies under others.
inline rules::Card placed(int id, std::string value, double x, double y, std::vector<int> blockedBy = {}, double rot = 0) {
    const bool covered = !blockedBy.empty();
    rules::Card card = layoutCard(id, rules::CardType::Standard, std::move(value), covered, std::move(blockedBy));
    card.originalFaceDown = card.faceDown;
    card.x = x;
    card.y = y;
    card.rot = rot;
    return card;
}

/// The table on a wired stage of the given size, with the built atlases and fonts of the table, the cards factory,
/// the view layers and a location with its background. It records the table's events.
class GameTableRig : public TableRig {
protected:
    explicit GameTableRig(int width = 1920, int height = 1080) : TableRig(width, height) {}

    void SetUp() override {
        TableRig::SetUp();
        const nlohmann::json entry = locationEntry(1, "multi", 0, "egypt");
        match.select(std::make_shared<LocationData>(&entry));
        // The location's background is the one Egypt ships.
        assets.textures["egypt-bg"] = shippedTexture("egypt-background", "jpg", textureScale());
        assets.present.insert("egypt-bg");
        assets.fonts["xp-indication-font"] = shippedFont("xp-indication-font", textureScale());
        container.bindings().deliverPending();
        events.listen(recorder, AnimationEvent::MOVE_CARD_TO_PILE_COMPLETED,
                      [this](const CardLanding& landing) { landings.push_back(landing.cardId); });
        events.listen(recorder, AnimationEvent::FINISH_CARDS_DEALING, [this] { ++dealsFinished; });
        events.listen(recorder, AppEvent::CARD_IS_FLIPPED, [this](const CardFlip& flip) { flips.push_back(flip.id); });
        stage->listen(recorder, AppEvent::CARD_IN_LAYOUT_TOUCHED,
                      [this](const CardItem& card) { layoutTouches.push_back(card.item); });
        stage->listen(recorder, AppEvent::CARD_IN_PILE_TOUCHED,
                      [this](const CardItem& card) { pileTouches.push_back(card.item); });
        events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
    }
    void wire() override {
        TableRig::wire();
        container.add(views);
        container.add("CardsFactory", factory);
    }

    /// Builds the table as the screen switch does.
    void buildTable() {
        table = std::make_shared<PhoneGameScreenView>();
        stage->addChildAt(table, 0);
    }
    /// Deals and lets the deal run out.
    void dealt(const rules::Spread& spread) {
        table->setLayout(spread);
        advance(5);
    }

    OneSidedCard& card(int id) const {
        const auto found = table->scene().card(id);
        EXPECT_TRUE(found) << id;
        return *found;
    }
    /// Where a card stands on the screen.
    Point onScreen(int id) const {
        const OneSidedCard& view = card(id);
        return view.parent()->localToGlobal({view.x(), view.y()});
    }
    void tapCard(int id) { tapAt(onScreen(id)); }

    ViewManager views{*stage};
    CardsFactory factory;
    Owner recorder;
    std::shared_ptr<PhoneGameScreenView> table;
    std::vector<int> landings;
    std::vector<int> flips;
    std::vector<int> layoutTouches;
    std::vector<int> pileTouches;
    int dealsFinished = 0;
};

}  // namespace rez::test
