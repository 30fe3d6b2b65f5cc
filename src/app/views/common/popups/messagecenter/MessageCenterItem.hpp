#pragma once

#include <memory>
#include <string>

#include "engine/controls/ItemRenderer.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class CoinsGiftItem;
class EventContext;
class IAssetsManager;
class Image;
class Scale3ZoneButton;
class TextureUtil;
class ThreeSlice;
class TindelGiftItem;
class UiFactory;
class UserPic;
struct Message;

/// A row's accept button pressed: the row's message and its place in the list.
struct MessageAcceptPress {
    std::shared_ptr<Message> message;
    std::size_t index = 0;
};

namespace MessageCenterItemEvents {
/// Raised on the row, bubbling, in place of its accept button's own press.
inline constexpr Event<MessageAcceptPress> ACCEPT_TRIGGERED{"triggered"};
}  // namespace MessageCenterItemEvents

/// One message in the message center's list: the sender's picture and name, the message's title, what it carries
/// and a button that accepts it. The list hands rows one message after another as it scrolls; a row draws the one
/// it was last given.
class MessageCenterItem : public ItemRenderer<std::shared_ptr<Message>> {
public:
    // Design pixels.
    static constexpr double WIDTH = 515;
    static constexpr double HEIGHT = 72;
    static constexpr double PICTURE_X = 38;
    static constexpr float PICTURE_SCALE = 0.8f;
    static constexpr double TEXT_X = 70;
    static constexpr double NAME_SIZE = 20;
    static constexpr double TITLE_SIZE = 12;
    static constexpr double TITLE_WIDTH = 250;
    static constexpr double GIFT_X = 362;
    static constexpr int BUTTON_WIDTH = 95;
    static constexpr double BUTTON_RIGHT_MARGIN = 14;
    /// The two labels of the accept button.
    static constexpr std::string_view ACCEPT = "Accept";
    static constexpr std::string_view ACCEPT_AND_SEND = "Accept &\nSend";

    /// `rowWidth` and `rowHeight` in stage pixels.
    MessageCenterItem(std::string viewToken, float rowWidth, float rowHeight);
    ~MessageCenterItem() override;

    void postConstruct() override;
    void preDestroy() override;

    void setData(const std::shared_ptr<Message>& item, std::size_t index) override;
    void clearData() override;

    float width() const override { return _rowWidth; }
    float height() const override { return _rowHeight; }

    const std::shared_ptr<Message>& message() const { return _message; }
    std::size_t index() const { return _index; }
    const std::shared_ptr<Image>& senderName() const { return _name; }
    const std::shared_ptr<Image>& title() const { return _title; }
    const std::shared_ptr<CoinsGiftItem>& coinsGift() const { return _coinsGift; }
    const std::shared_ptr<TindelGiftItem>& tindelGift() const { return _tindelGift; }
    const std::shared_ptr<Scale3ZoneButton>& acceptButton() const { return _acceptButton; }
    const std::shared_ptr<UserPic>& senderPicture() const { return _senderPicture; }

    /// The accept button's label for a message type; none for a type the message center does not know.
    static std::optional<std::string_view> acceptLabel(const std::string& type);

private:
    void draw();
    void dropTexts();
    void onAccept(const NoPayload& none, EventContext& context);

    Inject<IAssetsManager> _assetManager;
    Bound<double> _sf;

    std::string _viewToken;
    float _rowWidth;
    float _rowHeight;
    std::unique_ptr<TextureUtil> _textureUtil;
    std::unique_ptr<UiFactory> _uiFactory;
    std::shared_ptr<Message> _message;
    std::size_t _index = 0;
    bool _built = false;

    std::shared_ptr<ThreeSlice> _background;
    std::shared_ptr<UserPic> _senderPicture;
    std::shared_ptr<CoinsGiftItem> _coinsGift;
    std::shared_ptr<TindelGiftItem> _tindelGift;
    std::shared_ptr<Image> _name;
    std::shared_ptr<Image> _title;
    std::shared_ptr<Scale3ZoneButton> _acceptButton;
    Owner _buttonEars;
};

}  // namespace rez
