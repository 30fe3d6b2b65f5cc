#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class BracketTree;
class EAvatarSize;
class IMatchContext;
class ITournamentRoomModel;
class Image;
class NineSlice;
class TextureAtlas;
class UserAvatar;
class UserAvatarView;

/// One room of the bracket map: its title, its two players (seat 0 left, seat 1 right) with a "vs" between them,
/// the winner's gold and the loser's grey, and each player's status bubble. It follows its room's own events for as
/// long as it lives. The rounds' panels differ in size, seats, title, arrivals and decoration.
class BasePanel : public AbstractWidget {
public:
    static constexpr std::string_view PLAYER_STATUS_GOLD_CARD_COLLECTED = "{X} gold card\ncollected";
    static constexpr std::string_view PLAYER_STATUS_STUCK = "I'm stuck";

    /// What a round's panel looks like, in design pixels.
    struct Look {
        int width;
        int height;
        bool cherry;
        std::string_view vs;
        const EAvatarSize* avatarSize;
        /// A free seat pulses with a question mark.
        bool searching;
        /// How far each seat's middle lies from the panel's, and the seats' top above its middle.
        double seatX;
        double seatTop;
        /// The "vs" sign's middle above the panel's.
        double vsAbove;
    };

    ~BasePanel() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The status bubble of a seat: stuck, else the gold cards as "1st" to "4th"; empty for any other count.
    static std::string playerStatus(bool stuck, int goldenCards);

    const std::shared_ptr<ITournamentRoomModel>& roomModel() const { return _roomModel; }
    const std::shared_ptr<UserAvatarView>& leftPlayerAvatarView() const { return _leftPlayerAvatarView; }
    const std::shared_ptr<UserAvatarView>& rightPlayerAvatarView() const { return _rightPlayerAvatarView; }
    const std::string& headerText() const { return _headerText; }
    const std::shared_ptr<Image>& headerImg() const { return _headerImg; }
    const std::shared_ptr<NineSlice>& background() const { return _bkg; }

protected:
    BasePanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, const Look& look);

    /// Builds the panel's pictures, then shows the room as it stands.
    void build();
    void initGui();
    virtual void setHeaderText(const std::string& pText);
    /// Puts a new seat in place of the old one on that side.
    virtual void updateUserAvatar(std::shared_ptr<UserAvatar> pAvatar, bool pIsLeftAligned = true, bool pIsHidden = false);
    virtual void onRoomUpdated();
    void onRoomTitleUpdated();
    void onRoomPlayerStatusUpdated();
    /// Whether a newly arrived player is kept hidden while the seat's arrival runs.
    virtual bool hidesArrivals() const { return false; }
    /// The arrivals of the seats built hidden, seat 0 along the tree's upper branch and seat 1 along its lower one:
    /// the branch and the player at once when the seat's arrival is over, else the branch's reveal and then the
    /// player's fade-in.
    void playArrivals(BracketTree& tree);
    /// Draws the title over the panel's top edge.
    void drawHeader(const std::string& pText);

    std::shared_ptr<ITournamentRoomModel> _roomModel;
    std::shared_ptr<UserAvatarView> _leftPlayerAvatarView;
    std::shared_ptr<UserAvatarView> _rightPlayerAvatarView;
    std::string _headerText;
    std::shared_ptr<Image> _headerImg;
    std::shared_ptr<NineSlice> _bkg;
    std::shared_ptr<TextureAtlas> _atlas;
    Inject<IMatchContext> _match;

private:
    const Look* _look = nullptr;
};

}  // namespace rez
