/*
 * Sets up a semi-final room on the shared base panel and ties its two seats to the branches of a
 * bracket tree. A room update marks the branch of a player whose animation time has run out, while
 * playFadeInAnimationIfNeeded hands the tree to playArrivals.
 */
#include "app/views/common/tournament/SemiFinalPanel.hpp"

#include "app/enums/EAvatarSize.hpp"
#include "app/models/tournament/ITournamentRoomModel.hpp"
#include "app/views/common/tournament/SemiFinalTree.hpp"

namespace rez {

namespace {

const BasePanel::Look SEMI_FINAL{262, 150, false, "vs_usual", &EAvatarSize::MEDIUM, false, 72, 36, 4};

}  // namespace

SemiFinalPanel::SemiFinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel,
                               std::shared_ptr<SemiFinalTree> pTree)
    : BasePanel(std::move(viewToken), std::move(pRoomModel), SEMI_FINAL), _tree(std::move(pTree)) {}

void SemiFinalPanel::postConstruct() {
    BasePanel::postConstruct();
    build();
    initGui();
}

void SemiFinalPanel::onRoomUpdated() {
    BasePanel::onRoomUpdated();
    // The base class has already taken the update; without a tree or model only the branches are
    // left alone.
    if (!_tree || !_roomModel) return;
    // A player who arrived before the map came shows the way taken at once.
    if (_roomModel->uid0Avatar() && _roomModel->uid0AnimationSeconsLeft() <= 0) _tree->playWinAnimation(true, true);
    if (_roomModel->uid1Avatar() && _roomModel->uid1AnimationSeconsLeft() <= 0) _tree->playWinAnimation(false, true);
}

void SemiFinalPanel::playFadeInAnimationIfNeeded() {
    if (_tree) playArrivals(*_tree);
}

}  // namespace rez
