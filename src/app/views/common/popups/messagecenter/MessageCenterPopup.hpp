#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/controls/ScrollList.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class IMessageCenterModel;
class Image;
class MCScrollBar;
class Scale3ZoneButton;
class ThreeSlice;
class TitleTextField;
class ZoneButton;
struct Message;
struct MessageAcceptPress;

/// The player's inbox: a row for each message the message center keeps, each with its own accept button, and one
/// button under the list that accepts them all. Players who cannot see their friends get the list blurred behind
/// sample rows, under the social-login prompt. It closes with "message center is closed", whichever way it ends.
class MessageCenterPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;
    using MessageList = ScrollList<std::shared_ptr<Message>>;

    // Design pixels.
    static constexpr int WIDTH = 613;
    static constexpr int HEIGHT = 480;
    static constexpr double LIST_WIDTH = 524;
    static constexpr double LIST_HEIGHT = 240;
    static constexpr double ROW_WIDTH = 515;
    static constexpr double PAGE_HEIGHT = 76;
    static constexpr double LIST_Y = -2;
    static constexpr double TITLE_TOP = 22;
    static constexpr int ACCEPT_ALL_WIDTH = 185;
    static constexpr double ACCEPT_ALL_LABEL_SIZE = 18;
    static constexpr double BUTTONS_BELOW_MIDDLE = 180;
    static constexpr int PROMPT_WIDTH = 560;
    static constexpr int PROMPT_HEIGHT = 150;
    static constexpr std::string_view TITLE = "Message Center";
    static constexpr std::string_view FACEBOOK_PROMPT_DESCRIPTION = "Send and Receive Free Coins from your friends!";
    static constexpr std::string_view FAKE_BG = "fake-3";
    static constexpr std::string_view ACCEPT_ALL = "Accept All";
    static constexpr std::string_view AND_SEND = " & Send";

    explicit MessageCenterPopup(const SharedPopupOptions& options = nullptr);
    ~MessageCenterPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    bool acceptOnly() const { return _acceptOnly; }
    bool blurred() const { return _blurred; }
    const std::shared_ptr<MessageList>& list() const { return _list; }
    const std::shared_ptr<Scale3ZoneButton>& acceptAllButton() const { return _acceptAllBtn; }
    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeBtn; }
    const std::shared_ptr<Image>& fakeRows() const { return _fakeRows; }
    const std::shared_ptr<AbstractWidget>& prompt() const { return _prompt; }

private:
    void buildBackground();
    void buildList();
    void makeAcceptAllButton();
    void updateList();
    void applyBlur();
    void setControlsEnabled(bool enabled);
    void onStatusUpdated();
    void onToggleList();
    void onRowAccept(const MessageAcceptPress& press, EventContext& context);

    Inject<IMessageCenterModel> _model;

    bool _acceptOnly = true;
    bool _blurred = false;
    std::shared_ptr<ThreeSlice> _listBack;
    std::shared_ptr<MessageList> _list;
    std::shared_ptr<MCScrollBar> _scrollBar;
    std::shared_ptr<Scale3ZoneButton> _acceptAllBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
    std::shared_ptr<Image> _fakeRows;
    std::shared_ptr<AbstractWidget> _prompt;
    std::shared_ptr<TitleTextField> _title;
    Owner _buttonEars;
};

}  // namespace rez
