#include "app/views/common/tournament/FinalPanel.hpp"

#include "app/enums/EAvatarSize.hpp"
#include "app/models/tournament/ITournamentRoomModel.hpp"
#include "app/views/common/tournament/FinalTree.hpp"

namespace rez {

namespace {

const BasePanel::Look FINAL{323, 173, true, "vs_final", &EAvatarSize::BIG, false, 88, 58, 10};

}  // namespace

FinalPanel::FinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, std::shared_ptr<FinalTree> pTree)
    : BasePanel(std::move(viewToken), std::move(pRoomModel), FINAL), _tree(std::move(pTree)) {}

void FinalPanel::postConstruct() {
    BasePanel::postConstruct();
    build();
    initGui();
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
