#include "app/views/common/tournament/FinalPanel.hpp"

#include <algorithm>

#include "app/enums/EAvatarSize.hpp"
#include "app/models/tournament/ITournamentRoomModel.hpp"
#include "app/views/common/endgame/TournamentCupIcon.hpp"
#include "app/views/common/tournament/FinalTree.hpp"
#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

const BasePanel::Look FINAL{323, 173, true, "vs_final", &EAvatarSize::BIG, false, 88, 58, 10};
/// How far the cup's foot reaches down behind the panel's top edge, and how high the cup with its plate stands at
/// most, so that it stays within the bracket above the final, in design pixels.
constexpr double CUP_OVERLAP = 5;
constexpr double CUP_HEIGHT = 185;

}  // namespace

FinalPanel::FinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, std::shared_ptr<FinalTree> pTree)
    : BasePanel(std::move(viewToken), std::move(pRoomModel), FINAL), _tree(std::move(pTree)) {}

void FinalPanel::postConstruct() {
    BasePanel::postConstruct();
    build();
    addCup();
    initGui();
}

void FinalPanel::addCup() {
    if (!_bkg) return;
    _cup = std::make_shared<TournamentCupIcon>(viewToken());
    _cup->setTouchable(false);
    // Behind everything of the panel, so that the panel's edge covers the plate's foot.
    addChildAt(_cup, 0);
    const Rect drawn = _cup->bounds(_cup.get());
    const double sf = *_sf;
    // The victory scene's cup, smaller where the bracket has less room.
    const double scale = drawn.height > 0 ? std::min(1.0, CUP_HEIGHT * sf / drawn.height) : 1.0;
    _cup->setScale(static_cast<float>(scale));
    const double panelTop = -FINAL.height * sf / 2;
    _cup->setPosition(static_cast<float>(-truncateToInt(scale * (drawn.x + drawn.width / 2))),
                      static_cast<float>(truncateToInt(panelTop + CUP_OVERLAP * sf - scale * (drawn.y + drawn.height))));
    _cup->addBubblesAnimation();
}

void FinalPanel::preDestroy() {
    BasePanel::preDestroy();
    _cup.reset();
}

void FinalPanel::onRoomUpdated() {
    BasePanel::onRoomUpdated();
    if (!_tree || !_roomModel) return;
    // As in the semi-finals: a finalist who arrived before the map came shows the way taken.
    if (_roomModel->uid0Avatar() && _roomModel->uid0AnimationSeconsLeft() <= 0) _tree->playWinAnimation(true, true);
    if (_roomModel->uid1Avatar() && _roomModel->uid1AnimationSeconsLeft() <= 0) _tree->playWinAnimation(false, true);
}

void FinalPanel::playFadeInAnimationIfNeeded() {
    if (_tree) playArrivals(*_tree);
}

}  // namespace rez
