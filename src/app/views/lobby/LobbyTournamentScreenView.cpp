/*
 * Builds the tournament variant of the lobby by overriding the base's building steps and adding a
 * switch button and an entrance-fee line after them. A location list goes to the base first, which
 * settles the centre index, and the fee line then takes its labels and its first location from the
 * same list. Later changes of location reach the fee line through updateEntranceFee. Both extra
 * children come from initGui, so the two update methods put up with a missing fee line.
 */
#include "app/views/lobby/LobbyTournamentScreenView.hpp"

#include "app/models/vo/LocationData.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/lobby/TournamentEntranceFee.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/ScreenBkgUtil.hpp"

namespace rez {

namespace {
constexpr const char* PLAY_LABEL = "PLAY";
}

LobbyTournamentScreenView::LobbyTournamentScreenView() = default;

LobbyTournamentScreenView::~LobbyTournamentScreenView() = default;

void LobbyTournamentScreenView::createBackground() {
    auto background = ScreenBkgUtil::prepareGpuBkg(_assetManager->getTexture(AtlasEnum::LOBBY_TOURNAMENT_SCREEN_BACKGROUND),
                                                   static_cast<float>(*_w), static_cast<float>(*_h), *_et);
    background->setTouchable(false);
    _background = background;
    // Index 0 keeps the picture behind the children already there and those that follow.
    addChildAt(_background, 0);
}

void LobbyTournamentScreenView::createPlayButton() {
    // PLAY_FONT_SIZE is this class's 28, which hides the base's 24; PLAY_WIDTH is still the base's
    // 137.
    _playBtn = _uiFactory->createPurpleBrickButton(*_permanentAtlas, PLAY_LABEL, PLAY_WIDTH, *_sf, PLAY_FONT_SIZE);
    _playBtn->setScale(PLAY_SCALE);
    // A ratio of 0 puts the button at the screen's foot and 1 at 0.875 of the height, so 800
    // pixels give 700; the casts cut to whole pixels.
    _playBtn->setPosition(static_cast<float>(static_cast<int>(*_w / 2.0)),
                          static_cast<float>(static_cast<int>(*_h * lerp(1, 0.875, _ratio))));
    addChild(_playBtn);
}

void LobbyTournamentScreenView::initGui() {
    LobbyScreenView::initGui();
    if (!_atlas || !_playBtn) return;
    _switchToOneVsOneLobbyBtn =
        createSwitchButton("minigames-button-out", "minigames-button-zone", "minigames-button-pressed", SWITCH_BODY_OFFSET);
    _tournamentEntranceFee = std::make_shared<TournamentEntranceFee>(viewToken());
    addChild(_tournamentEntranceFee);
    const Rect play = playBounds();
    _tournamentEntranceFee->setPivot(_tournamentEntranceFee->width() / 2, _tournamentEntranceFee->height() / 2);
    _tournamentEntranceFee->setPosition(_playBtn->x(),
                                        static_cast<float>(static_cast<int>(play.y + play.height + FEE_BELOW_PLAY * *_sf)));
}

void LobbyTournamentScreenView::updateLocations(const std::vector<std::shared_ptr<LocationData>>* pLocations,
                                                const std::vector<int>* locationsIdsToUpgrade,
                                                const std::vector<int>* locationsIdsToUnlock, int pActiveIndex) {
    LobbyScreenView::updateLocations(pLocations, locationsIdsToUpgrade, locationsIdsToUnlock, pActiveIndex);
    if (pLocations == nullptr || pLocations->empty() || !_tournamentEntranceFee) return;
    _tournamentEntranceFee->setLocations(*pLocations);
    const auto last = pLocations->size() - 1;
    // An index outside the list falls to the last entry: with three locations, both 5 and -1 give
    // 2.
    const auto centre = _index >= 0 && static_cast<std::size_t>(_index) <= last ? static_cast<std::size_t>(_index) : last;
    _tournamentEntranceFee->setLocation((*pLocations)[centre]);
}

void LobbyTournamentScreenView::updateEntranceFee(const std::shared_ptr<LocationData>& locationData) {
    if (_tournamentEntranceFee) _tournamentEntranceFee->setLocation(locationData);
}

void LobbyTournamentScreenView::preDestroy() {
    // The base's teardown runs while these two are still held; the references go afterwards.
    LobbyScreenView::preDestroy();
    _switchToOneVsOneLobbyBtn.reset();
    _tournamentEntranceFee.reset();
}

}  // namespace rez
