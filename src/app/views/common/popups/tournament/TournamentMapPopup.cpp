/*
 * Lays out the tournament bracket and closes the popup when a countdown starts. `postConstruct`
 * fetches the atlases, builds the bracket only if the map's atlas is there, and starts listening
 * either way. `createBackground` derives the heights from the rooms' rows and the trees' arms,
 * then makes the trees before the panels, because the later rounds' panels are each handed their
 * tree. Rooms are matched to panels purely by their place in the controller's list: 0 to 3 are the
 * quarter-finals, 4 and 5 the semi-finals, 6 the final.
 */
#include "app/views/common/popups/tournament/TournamentMapPopup.hpp"

#include <algorithm>

#include "app/controllers/TournamentController.hpp"
#include "app/models/tournament/ITournamentRoomModel.hpp"
#include "app/views/common/tournament/FinalPanel.hpp"
#include "app/views/common/tournament/FinalTree.hpp"
#include "app/views/common/tournament/QuarterFinalPanel.hpp"
#include "app/views/common/tournament/SemiFinalPanel.hpp"
#include "app/views/common/tournament/SemiFinalTree.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Quad.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez {

namespace {

// Where the trees' lines lie, in design pixels from a tree's top: the upper arm's middle, the distance to the lower
// arm's, and the arm that leaves for the next room. The arms meet the rooms' panels evenly off their middles.
constexpr double TREE_UPPER_ARM = 4;
// These must agree with the lines the trees draw. With rooms 146 apart and arms 108 apart, (146 -
// 108) / 2 = 19 pixels are left at each end: the arms lie at 87 and 195 between rooms at 68 and
// 214.
constexpr double SEMI_FINAL_ARMS_APART = 108;
constexpr double SEMI_FINAL_OUT = 57;
constexpr double FINAL_ARMS_APART = 222.8;
constexpr double FINAL_OUT = 114.4;

}  // namespace

const PopupClass TournamentMapPopup::CLASS{"app.views.common.popups.tournament::TournamentMapPopup", &AbstractPopup::CLASS, true,
                                           &makePopup<TournamentMapPopup>};

TournamentMapPopup::TournamentMapPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _tournamentController(this, "TournamentController") {}

TournamentMapPopup::~TournamentMapPopup() = default;

void TournamentMapPopup::postConstruct() {
    AbstractPopup::postConstruct();
    _permanentAssets = atlas(AtlasEnum::PERMANENT_ASSETS);
    _atlasTournament = atlas(AtlasEnum::TOURNAMENT_MAP);
    // Without the map's atlas the bracket, trees and panels stay null, so users of the getters
    // must allow for that; the countdown still closes the popup.
    if (_atlasTournament) createBackground();
    _dispatcher->listen(this, AppEvent::START_COUNTDOWN, &TournamentMapPopup::onStartCountDown);
}

void TournamentMapPopup::createBackground() {
    const double sf = *_sf;
    const auto width = static_cast<float>(*_w);
    const auto height = static_cast<float>(*_h);
    // The game screen stays in sight and out of reach.
    auto layer = std::make_shared<Quad>(width, height, 0x000000);
    layer->setAlpha(0);
    // The popup's origin is the middle of the screen, so the layer's corner lies half a screen up
    // and to the left.
    layer->setPosition(-width / 2, -height / 2);
    layer->setTouchable(false);
    addChild(layer);

    _bracket = std::make_shared<Container>();
    // The bracket shrinks by the tighter of the two directions and never grows beyond 1. On an 800
    // by 600 screen at `sf` 1 the width allows 784 / 960 = 0.817 and the height 584 / 574, so
    // 0.817 is taken.
    const double fit = std::min({1.0, (width - 2 * SCREEN_MARGIN * sf) / (BRACKET_WIDTH * sf),
                                 (height - 2 * SCREEN_MARGIN * sf) / (BRACKET_HEIGHT * sf)});
    _bracket->setScale(static_cast<float>(fit));
    // Centring has to use the shrunk size: at `sf` 1 and a fit of 0.5 the corner is at (-240,
    // -143.5).
    _bracket->setPosition(static_cast<float>(-BRACKET_WIDTH * sf * fit / 2), static_cast<float>(-BRACKET_HEIGHT * sf * fit / 2));
    addChild(_bracket);
    // Turns design pixels into whole pixels within the bracket, dropping the fraction: 798.5 at
    // `sf` 1 becomes 798. The fit is not applied here, since the holder's own scale does that.
    const auto place = [sf](DisplayObject& object, double x, double y) {
        object.setPosition(static_cast<float>(truncateToInt(x * sf)), static_cast<float>(truncateToInt(y * sf)));
    };
    const auto roomY = [](int room) { return FIRST_ROOM_Y + room * ROOM_PITCH; };
    // The first tree hangs between rooms 0 and 1, the second between rooms 2 and 3: 68 + 19 - 4 =
    // 83 and 360 + 19 - 4 = 375.
    const double semiTreeY[] = {roomY(0) + (ROOM_PITCH - SEMI_FINAL_ARMS_APART) / 2 - TREE_UPPER_ARM,
                                roomY(2) + (ROOM_PITCH - SEMI_FINAL_ARMS_APART) / 2 - TREE_UPPER_ARM};
    // A semi-final sits where its tree's outgoing arm leaves: 83 + 57 = 140 and 375 + 57 = 432.
    const double semiFinalY[] = {semiTreeY[0] + SEMI_FINAL_OUT, semiTreeY[1] + SEMI_FINAL_OUT};
    // The same centring one round later: 140 + (292 - 222.8) / 2 - 4 = 170.6, which puts the final
    // at 170.6 + 114.4 = 285.
    const double finalTreeY = semiFinalY[0] + (semiFinalY[1] - semiFinalY[0] - FINAL_ARMS_APART) / 2 - TREE_UPPER_ARM;

    _semiFinalTree1 = std::make_shared<SemiFinalTree>(viewToken());
    _semiFinalTree2 = std::make_shared<SemiFinalTree>(viewToken());
    _finalTree = std::make_shared<FinalTree>(viewToken());
    place(*_semiFinalTree1, SEMI_FINAL_TREE_X, semiTreeY[0]);
    place(*_semiFinalTree2, SEMI_FINAL_TREE_X, semiTreeY[1]);
    place(*_finalTree, FINAL_TREE_X, finalTreeY);
    // The trees go in before the panels, so that the panels cover the ends of the lines.
    _bracket->addChild(_semiFinalTree1);
    _bracket->addChild(_semiFinalTree2);
    _bracket->addChild(_finalTree);

    const std::vector<std::shared_ptr<ITournamentRoomModel>> rooms = _tournamentController->rooms();
    // A list shorter than seven rooms, even an empty one, gives the remaining panels a null room
    // instead of reading past its end.
    const auto room = [&rooms](std::size_t pos) { return pos < rooms.size() ? rooms[pos] : nullptr; };
    for (std::size_t i = 0; i < _quaterFinalPanels.size(); ++i) {
        _quaterFinalPanels[i] = std::make_shared<QuarterFinalPanel>(viewToken(), room(i));
        place(*_quaterFinalPanels[i], QUARTER_FINAL_X, roomY(static_cast<int>(i)));
        _bracket->addChild(_quaterFinalPanels[i]);
    }
    // Room and tree must stay paired: room 4 takes the winners of rooms 0 and 1, whose rows the
    // first tree joins, and room 5 those of rooms 2 and 3.
    _semiFinalPanels[0] = std::make_shared<SemiFinalPanel>(viewToken(), room(4), _semiFinalTree1);
    _semiFinalPanels[1] = std::make_shared<SemiFinalPanel>(viewToken(), room(5), _semiFinalTree2);
    for (std::size_t i = 0; i < _semiFinalPanels.size(); ++i) {
        place(*_semiFinalPanels[i], SEMI_FINAL_X, semiFinalY[i]);
        _bracket->addChild(_semiFinalPanels[i]);
    }
    _finalPanel = std::make_shared<FinalPanel>(viewToken(), room(6), _finalTree);
    place(*_finalPanel, FINAL_X, finalTreeY + FINAL_OUT);
    _bracket->addChild(_finalPanel);
}

void TournamentMapPopup::onStartCountDown() { confirm({}, true); }

void TournamentMapPopup::preDestroy() {
    AbstractPopup::preDestroy();
    // Ends the listening begun in `postConstruct`, so that a later countdown cannot reach a popup
    // already taken down.
    if (_dispatcher) _dispatcher->unlistenAll(*this);
    _semiFinalTree1.reset();
    _semiFinalTree2.reset();
    _finalTree.reset();
    _quaterFinalPanels = {};
    _semiFinalPanels = {};
    _finalPanel.reset();
    _bracket.reset();
}

}  // namespace rez
