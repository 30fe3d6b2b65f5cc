/*
 * Adds a background, a collection button and a switch button to the screen that LobbyScreenView
 * builds. The base initGui() calls createBackground() before it makes anything else, and initGui()
 * here then places the new buttons by the play button and the home button that the base has made.
 * Both new buttons start hidden.
 */
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"

#include "app/views/lobby/CollectionButton.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/ScreenBkgUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

LobbyOneVsOneScreenView::LobbyOneVsOneScreenView() = default;

LobbyOneVsOneScreenView::~LobbyOneVsOneScreenView() = default;

void LobbyOneVsOneScreenView::createBackground() {
    auto background = ScreenBkgUtil::prepareGpuBkg(_assetManager->getTexture(AtlasEnum::LOBBY_SCREEN_BACKGROUND),
                                                   static_cast<float>(*_w), static_cast<float>(*_h), *_et);
    background->setTouchable(false);
    _background = background;
    // Index 0 puts the background beneath whatever the view already holds.
    addChildAt(_background, 0);
}

void LobbyOneVsOneScreenView::initGui() {
    LobbyScreenView::initGui();
    // With an atlas missing the base builds no play button, and there is nothing to place the
    // collection button by.
    if (!_atlas || !_playBtn) return;
    const double sf = *_sf;
    const auto offset = static_cast<float>(static_cast<int>(2 * sf));
    _collectionBtn = std::make_shared<CollectionButton>(*_textureUtil, _atlas->texture("collection-icon-out"),
                                                        _atlas->texture("collection-icon-down"),
                                                        _atlas->texture("collection-icon-out"), sf, Point{offset, offset});
    _collectionBtn->setPivot(_collectionBtn->width() / 2, _collectionBtn->height() / 2);
    // Example at a factor of 1: a play button at x 500 and 200 wide puts the collection button's
    // middle at 500 + 200 - 5 = 695.
    const Rect play = playBounds();
    // The play button stands on its middle: the collection button's middle lies about half a play button to its right.
    _collectionBtn->setPosition(static_cast<float>(static_cast<int>(_playBtn->x() + play.width - COLLECTION_INSET * sf)),
                                static_cast<float>(static_cast<int>(*_h * lerp(0.98, 0.885, _ratio))));
    _collectionBtn->setVisible(false);
    addChild(_collectionBtn);

    _switchToTournamentLobbyBtn =
        createSwitchButton("leaderboard-button-out", "leaderboard-button-zone", "leaderboard-button-down", SWITCH_BODY_OFFSET);
}

void LobbyOneVsOneScreenView::setAccessiblityForControls(bool pIsEnable) {
    LobbyScreenView::setAccessiblityForControls(pIsEnable);
    // Unlike the play button, it does not depend on whether the centred location is locked.
    if (_collectionBtn) _collectionBtn->setVisible(pIsEnable);
}

void LobbyOneVsOneScreenView::preDestroy() {
    LobbyScreenView::preDestroy();
    _collectionBtn.reset();
    _switchToTournamentLobbyBtn.reset();
}

}  // namespace rez
