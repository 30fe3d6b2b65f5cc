#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/popups/messagecenter/EnergyRequestFriendVO.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class BakedPicture;
class BitmapFontTextField;
class FriendSelectionGrid;
class IMessageCenterModel;
class Image;
class ParticleSystem;
class ProgressTextField;
class Quad;
class Random;
class Scale3ZoneButton;
class TextInput;
class ThreeSlice;
class ZoneButton;
struct MessageCenterListToggle;
struct UserFriendVO;

/// "Gifts!": the player picks friends from a grid, all chosen at first, and asks them for coins. A search box
/// narrows the grid, a bar counts the chosen, and "Select All" / "Select None" chooses at once. With nobody left
/// to ask it offers to invite friends instead. A guest, or a player hiding their friends, sees placeholders blurred
/// under the social-login prompt. Every way out declines it.
class AskCoinsPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    static constexpr int COLUMNS_AMOUNT = 3;
    static constexpr int ROWS_AMOUNT = 4;
    // Design pixels, and shares of the panel.
    static constexpr int POPUP_WIDTH = 750;
    static constexpr int POPUP_HEIGHT = 500;
    static constexpr double GRID_WIDTH_SHARE = 0.9;
    static constexpr double GRID_MIDDLE_SHARE = 0.55;
    static constexpr double BAR_TOP_SHARE = 0.25;
    static constexpr double BAR_WIDTH_SHARE = 0.3;
    static constexpr double SEARCH_WIDTH_SHARE = 0.35;
    static constexpr int ACTION_WIDTH = 120;
    static constexpr int INVITE_WIDTH = 160;
    static constexpr double SEARCH_DELAY = 1;
    static constexpr std::string_view PROGRESS_PATTERN = "{} of {} friends";
    static constexpr std::string_view SELECT_ALL = "Select All";
    static constexpr std::string_view SELECT_NONE = "Select None";
    static constexpr std::string_view INVITE_FRIENDS = "Invite Friends";
    static constexpr std::string_view CLOSE = "Close";
    static constexpr std::string_view EVERYBODY_GONE = "Where did everybody go? Invite your friends on Facebook!";
    static constexpr std::string_view PROMPT_TEXT = "Send and Receive Free Coins from your friends!";

    explicit AskCoinsPopup(const SharedPopupOptions& options = nullptr);
    ~AskCoinsPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    // What tests and the tour read.
    const std::shared_ptr<FriendSelectionGrid>& grid() const { return _grid; }
    const std::vector<std::shared_ptr<UserFriendVO>>& friendsData() const { return _friendsData; }
    bool isNeedInviteFriends() const { return _isNeedInviteFriends; }
    bool selectAllFlag() const { return _selectAllFlag; }
    bool blurred() const { return _blurred; }
    const std::shared_ptr<Scale3ZoneButton>& actionButton() const { return _actionBtn; }
    const std::shared_ptr<Scale3ZoneButton>& inviteButton() const { return _inviteBtn; }
    const std::shared_ptr<Scale3ZoneButton>& bottomCloseButton() const { return _bottomCloseBtn; }
    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeBtn; }
    const std::shared_ptr<Image>& selectAllText() const { return _selectAllText; }
    const std::shared_ptr<Image>& selectNoneText() const { return _selectNoneText; }
    const std::shared_ptr<Quad>& selectZone() const { return _selectZone; }
    const std::shared_ptr<BitmapFontTextField>& inviteLabel() const { return _inviteLabel; }
    const std::shared_ptr<Container>& progressBar() const { return _progressBar; }
    const std::shared_ptr<ProgressTextField>& progressText() const { return _progressText; }
    /// The share of the bar's fill that shows, 0 to 1.
    float progressShown() const { return _progressShown; }
    const std::shared_ptr<Container>& searchBox() const { return _searchBox; }
    const std::shared_ptr<TextInput>& searchInput() const { return _searchInput; }
    const std::shared_ptr<Image>& searchPrompt() const { return _searchPrompt; }
    const std::shared_ptr<AbstractWidget>& prompt() const { return _prompt; }
    /// The panel's static decoration, one picture.
    const std::shared_ptr<BakedPicture>& decoration() const { return _decoration; }

    /// Sets the search text as typing would, and lets the fill wait its second.
    void typeSearch(const std::string& text);

protected:
    AskCoinsPopup(const PopupClass& popupClass, const SharedPopupOptions& options);

    virtual void createBackground();
    virtual void createTitle();
    virtual void createDescription();
    virtual void createCoinsIcon();
    virtual void createProgressBar();
    virtual void createSearch();
    virtual void createList();
    virtual void updateFriendsData();
    virtual std::string acceptBtnText() const { return "Request"; }
    virtual std::string getNoFriendsText() const {
        return "Sorry! You don't have any friends on Facebook who can send you Coins.";
    }
    virtual void checkIfNeedToBlurAndDisableList(bool blurred);
    virtual void sendSelectedFriends(const std::vector<std::shared_ptr<UserFriendVO>>& friends);
    virtual int popupWidth() const { return POPUP_WIDTH; }
    virtual int popupHeight() const { return POPUP_HEIGHT; }
    virtual std::string titleKey() const { return "Gifts!"; }
    virtual double progressBarPosition() const { return 0.33; }
    virtual std::string descriptionText() const { return "Send and receive coin gifts from your friends"; }
    virtual std::string iconToken() const { return "gift-envelope-icon"; }
    /// The search box's left edge, in design pixels from the panel's middle.
    virtual double searchLeft() const { return 0; }
    virtual void updateSelectAllNoneVisible(bool proposed);

    /// Design pixels times the scale factor, cut to whole pixels.
    float px(double design) const;
    /// A point of the panel given as shares of its width and height from its top left corner.
    float panelX(double share) const;
    float panelY(double share) const;

    Inject<IMessageCenterModel> _messageModel;
    std::shared_ptr<Container> _progressBar;
    std::shared_ptr<Container> _searchBox;
    std::vector<std::shared_ptr<UserFriendVO>> _friendsData;
    bool _isNeedInviteFriends = false;

private:
    void createButtons();
    void createSelectControl();
    void createInviteLabel();
    void createPrompt();
    void fillList();
    void updateProgress();
    void decideInviteMode();
    int selectedCount() const;
    void onFriendsUpdated();
    void onToggleList(const MessageCenterListToggle& toggle);
    void onCellToggled();
    void onSelectZone();
    void onAccept();
    void onInvite();
    void onSearchChanged(const std::string& text);
    void onDialogEnded();

    Inject<Random> _random;

    bool _selectAllFlag = false;
    bool _blurred = false;
    std::string _searchText;
    ClockHandle _pendingSearch;
    float _progressShown = 0;
    std::shared_ptr<FriendSelectionGrid> _grid;
    std::shared_ptr<Scale3ZoneButton> _actionBtn;
    std::shared_ptr<Scale3ZoneButton> _inviteBtn;
    std::shared_ptr<Scale3ZoneButton> _bottomCloseBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
    std::shared_ptr<Image> _selectAllText;
    std::shared_ptr<Image> _selectNoneText;
    std::shared_ptr<Quad> _selectZone;
    std::shared_ptr<BitmapFontTextField> _inviteLabel;
    std::shared_ptr<ThreeSlice> _progressFill;
    std::shared_ptr<Container> _progressFillClip;
    std::shared_ptr<ProgressTextField> _progressText;
    std::shared_ptr<TextInput> _searchInput;
    std::shared_ptr<Image> _searchPrompt;
    std::shared_ptr<AbstractWidget> _prompt;
    std::shared_ptr<Image> _icon;
    std::shared_ptr<BakedPicture> _decoration;
    std::vector<std::shared_ptr<ParticleSystem>> _iconEffects;
    Owner _ears;
};

}  // namespace rez
