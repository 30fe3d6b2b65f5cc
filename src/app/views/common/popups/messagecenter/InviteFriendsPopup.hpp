#pragma once

#include "app/views/common/popups/messagecenter/AskCoinsPopup.hpp"

namespace rez {

/// "Invite Friends": the ask-coins dialog for the friends who do not play yet, with the coins the player earns for
/// each one who joins in place of the counter.
class InviteFriendsPopup : public AskCoinsPopup {
public:
    static const PopupClass CLASS;

    // Design pixels.
    static constexpr double SEARCH_SHIFT = 20;
    static constexpr double REWARD_SIZE = 18;
    static constexpr double REWARD_LINE_SIZE = 16;
    static constexpr std::string_view REWARD_LINE = "FOR EVERY FRIEND THAT JOINS";

    explicit InviteFriendsPopup(const SharedPopupOptions& options = nullptr);

    void postConstruct() override;
    const std::shared_ptr<Container>& rewardLine() const { return _rewardLine; }

protected:
    void createProgressBar() override;
    double searchLeft() const override { return SEARCH_SHIFT; }
    void updateFriendsData() override;
    std::string acceptBtnText() const override { return "Accept"; }
    std::string getNoFriendsText() const override {
        return "Sorry! You don't have any friends on Facebook, who has not installed application yet";
    }
    void checkIfNeedToBlurAndDisableList(bool blurred) override;
    void sendSelectedFriends(const std::vector<std::shared_ptr<UserFriendVO>>& friends) override;
    std::string titleKey() const override { return "Invite Friends"; }
    std::string descriptionText() const override { return "Invite your friends and get FREE Coins!"; }
    std::string iconToken() const override { return "coins_icon"; }

private:
    std::shared_ptr<Container> _rewardLine;
};

}  // namespace rez
