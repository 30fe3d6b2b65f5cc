/*
 * Turns the ask-coins dialog into the invite dialog by overriding its steps: the base builds the
 * popup, then a reward line is added and the progress bar is hidden. The friends come from the
 * model's list of those to invite, and the chosen ones go back to the model.
 */
#include "app/views/common/popups/messagecenter/InviteFriendsPopup.hpp"

#include "app/models/IMessageCenterModel.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

constexpr Rgb REWARD_SHADE = 0x1B4A0A;
/// Clear of the icon's medallion in the upper left corner.
constexpr double REWARD_LEFT = 146;
// Parts the pieces of the line, and is also kept free before the search box.
constexpr double REWARD_GAP = 6;

}  // namespace

const PopupClass InviteFriendsPopup::CLASS{"app.views.common.popups.messagecenter::InviteFriendsPopup", &AskCoinsPopup::CLASS,
                                           true, &makePopup<InviteFriendsPopup>};

InviteFriendsPopup::InviteFriendsPopup(const SharedPopupOptions& options) : AskCoinsPopup(CLASS, options) {}

void InviteFriendsPopup::postConstruct() {
    AskCoinsPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    // The search box is made by the base and gives the line its height and right limit; without it
    // or the atlas there is no reward line.
    if (!permanent || !_searchBox) return;
    // The reward line stands where the counter would, level with the search box.
    _rewardLine = std::make_shared<Container>();
    auto coin = std::make_shared<Image>(permanent->texture("coin_single"));
    auto amount = std::make_shared<Image>(
        _textsFactory->createOrangeGradientedFigure(std::to_string(_messageModel->inviteReward()), REWARD_SIZE, REWARD_SHADE));
    auto words =
        std::make_shared<Image>(_textsFactory->createOrangeGradientedFigure(REWARD_LINE, REWARD_LINE_SIZE, REWARD_SHADE));
    // Sets the parts side by side, each centred on the search box's middle. Parts 20, 30 and 100
    // wide with gaps of 6 leave x at 168; the last gap is taken off below, for a width of 162.
    float x = 0;
    const float middle = _searchBox->height() / 2;
    for (const auto& part : {coin, amount, words}) {
        part->setPosition(x, middle - part->height() / 2);
        x += part->width() + px(REWARD_GAP);
        _rewardLine->addChild(part);
    }
    _rewardLine->setPosition(panelX(0) + px(REWARD_LEFT), _searchBox->y());
    const float room = _searchBox->x() - _rewardLine->x() - px(REWARD_GAP);
    const float width = x - px(REWARD_GAP);
    if (width > room && width > 0) {
        _rewardLine->setScale(room / width);
        // Scaling works from the top left corner and would lift the line. With a middle of 20 and
        // a scale of 0.8 the centre falls to 16, so the line moves down by 4.
        _rewardLine->setY(_searchBox->y() + middle * (1 - room / width));
    }
    _rewardLine->setTouchable(false);
    addChild(_rewardLine);
}

void InviteFriendsPopup::createProgressBar() {
    AskCoinsPopup::createProgressBar();
    _progressBar->setVisible(false);
}

void InviteFriendsPopup::updateFriendsData() {
    const auto friends = _messageModel->friendsToInvite();
    _friendsData.assign(friends.begin(), friends.end());
    // An empty list also sets the flag that there is no one to invite.
    _isNeedInviteFriends = _friendsData.empty();
    updateSelectAllNoneVisible(selectAllFlag());
}

void InviteFriendsPopup::checkIfNeedToBlurAndDisableList(bool blurred) {
    AskCoinsPopup::checkIfNeedToBlurAndDisableList(blurred);
    // Hidden again after the base has run, so that the bar stays out of sight whatever the base
    // did with it.
    _progressBar->setVisible(false);
}

void InviteFriendsPopup::sendSelectedFriends(const std::vector<std::shared_ptr<UserFriendVO>>& friends) {
    _messageModel->inviteFrineds(friends);
}

}  // namespace rez
