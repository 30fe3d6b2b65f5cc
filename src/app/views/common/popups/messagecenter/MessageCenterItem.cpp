/*
 * Shows one message as a list row: the sender's name and picture, the title, the gift and an
 * accept button. postConstruct() builds the pieces that last, while draw() throws away and remakes
 * the texts and the button whenever the message changes. setData() and clearData() may come before
 * the row is built; they then only store their change, and the draw() that ends postConstruct()
 * shows it. A press on the button leaves the row as an event of its own, with the message and its
 * index.
 */
#include "app/views/common/popups/messagecenter/MessageCenterItem.hpp"

#include "app/enums/UserPicEnum.hpp"
#include "app/models/vo/Message.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/messagecenter/CoinsGiftItem.hpp"
#include "app/views/common/popups/messagecenter/TindelGiftItem.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/DebugTrace.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

/// The row's plate keeps its rounded ends, each this share of the picture, as it stretches.
constexpr float PLATE_END_SHARE = 40.0f / 90.0f;
// These two are measured from the row's middle line to different points: this one to the name's
// centre, the next to the title's top edge.
constexpr double NAME_ABOVE_MIDDLE = 12;
constexpr double TITLE_BELOW_MIDDLE = 3;

}  // namespace

MessageCenterItem::MessageCenterItem(std::string viewToken, float rowWidth, float rowHeight)
    : _assetManager(this, "AssetsManager"),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _viewToken(std::move(viewToken)),
      _rowWidth(rowWidth),
      _rowHeight(rowHeight) {}

MessageCenterItem::~MessageCenterItem() = default;

// The label also decides whether there is a button at all: for a type not listed here draw()
// writes a trace and adds none.
std::optional<std::string_view> MessageCenterItem::acceptLabel(const std::string& type) {
    if (type == Message::TYPE_SEND || type == Message::TYPE_INVITE || type == Message::TYPE_REQUEST_RESPONCE) return ACCEPT;
    // A request is answered with a gift to its sender as it is accepted.
    if (type == Message::TYPE_REQUEST) return ACCEPT_AND_SEND;
    return std::nullopt;
}

void MessageCenterItem::postConstruct() {
    _textureUtil = std::make_unique<TextureUtil>(_viewToken, _assetManager.get());
    _uiFactory = std::make_unique<UiFactory>(_viewToken, _assetManager.get());
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    // Without the atlas _built stays false, so later calls to draw() do nothing and never touch
    // the missing pieces.
    if (!atlas) return;
    const double sf = *_sf;
    auto plate = atlas->texture("item-bg");
    const float plateWidth = plate ? plate->width() : 0;
    // The arguments are the left end and the stretching middle: a plate 90 wide gives 40 and 10,
    // which leaves 40 for the right end.
    _background = std::make_shared<ThreeSlice>(plate, plateWidth * PLATE_END_SHARE, plateWidth * (1 - 2 * PLATE_END_SHARE));
    _background->setWidth(width());
    _background->setTouchable(false);
    addChild(_background);

    const float middle = height() / 2;
    // Both kinds of gift are made once and kept hidden; draw() shows the one that suits the
    // message.
    _coinsGift = std::make_shared<CoinsGiftItem>(_viewToken, 0);
    _coinsGift->setPosition(static_cast<float>(GIFT_X * sf), middle);
    _coinsGift->setVisible(false);
    addChild(_coinsGift);
    _tindelGift = std::make_shared<TindelGiftItem>(_viewToken, 0);
    _tindelGift->setPosition(static_cast<float>((GIFT_X + 14) * sf), middle);
    _tindelGift->setVisible(false);
    addChild(_tindelGift);

    _senderPicture = std::make_shared<UserPic>(_viewToken, nullptr, &UserPicEnum::GAME_USER_PIC, PICTURE_SCALE);
    addChild(_senderPicture);
    // The picture stands with its middle on the row's left end.
    const Rect frame = _senderPicture->bounds(_senderPicture.get());
    // The bounds need not start at the picture's origin, so their offset is taken off too. For a
    // target of 30 and bounds that start at -10 and are 60 wide, x becomes 10, and the picture
    // spans 0 to 60 with its middle on 30.
    _senderPicture->setPosition(static_cast<float>(PICTURE_X * sf) - frame.x - frame.width / 2,
                                middle - frame.y - frame.height / 2);
    _built = true;
    draw();
}

void MessageCenterItem::preDestroy() {
    // Cleared first, so that a late setData() or clearData() does not draw on pieces that are
    // gone.
    _built = false;
    _buttonEars.endRegistrations();
    dropTexts();
    _acceptButton.reset();
    _senderPicture.reset();
    _coinsGift.reset();
    _tindelGift.reset();
    _background.reset();
    tearDownView(*this, nullptr, true);
}

void MessageCenterItem::setData(const std::shared_ptr<Message>& item, std::size_t index) {
    _message = item;
    _index = index;
    draw();
}

void MessageCenterItem::clearData() {
    _message.reset();
    draw();
}

// Each draw() makes new textures for the name and title, so the old ones are released here along
// with their images; otherwise they would pile up as rows change messages. The loop goes over the
// members' addresses so that the reset empties the members themselves.
void MessageCenterItem::dropTexts() {
    for (std::shared_ptr<Image>* text : {&_name, &_title}) {
        if (!*text) continue;
        (*text)->removeFromParent();
        if ((*text)->texture()) (*text)->texture()->release();
        text->reset();
    }
}

// Clears everything that depends on the message before looking at the new one, so a row whose
// message was taken away keeps no old text, gift or button.
void MessageCenterItem::draw() {
    if (!_built) return;
    dropTexts();
    // The listener on the old button is dropped before the button goes; the new button registers
    // with the same owner below.
    _buttonEars.endRegistrations();
    if (_acceptButton) _acceptButton->removeFromParent(true);
    _acceptButton.reset();
    _coinsGift->setVisible(false);
    _tindelGift->setVisible(false);
    if (!_message) return;
    const double sf = *_sf;
    const float middle = height() / 2;

    // The text is fixed before the font is chosen, so that the choice is made for the string that
    // is drawn.
    const std::string name = Arabic::fix(_message->senderName);
    GradientTextLook nameLook;
    nameLook.font = std::string(FontsEnum::chooseFontByString(name));
    nameLook.size = truncateToInt(NAME_SIZE * sf);
    nameLook.colors = {0xFFFFFF, 0xBFE3FF};
    nameLook.gradRotation = 90;
    nameLook.bold = true;
    const auto reach = static_cast<float>(truncateToInt(2 * sf));
    nameLook.filters = {DropShadowFilter{reach, 90, 0x12041F, 0.7f, reach, reach}};
    _name = std::make_shared<Image>(_textureUtil->createGradientedText(name, nameLook));
    // Very long names stop short of the gift.
    const auto nameRoom = static_cast<float>((GIFT_X - TEXT_X - 40) * sf);
    // Only shrinks: a name 250 wide in a room of 200 is scaled by 0.8, while a shorter one keeps
    // its size.
    if (_name->width() > nameRoom) _name->setScale(nameRoom / _name->width());
    _name->setPosition(static_cast<float>(TEXT_X * sf),
                       middle - static_cast<float>(NAME_ABOVE_MIDDLE * sf) - _name->height() / 2);
    _name->setTouchable(false);
    addChild(_name);

    GradientTextLook titleLook;
    titleLook.size = truncateToInt(TITLE_SIZE * sf);
    titleLook.colors = {0xFFD27A, 0xF58A1F};
    titleLook.gradRotation = 90;
    titleLook.bold = true;
    titleLook.fieldWidth = TITLE_WIDTH * sf;
    _title = std::make_shared<Image>(_textureUtil->createGradientedText(_message->title, titleLook));
    _title->setPosition(static_cast<float>(TEXT_X * sf), middle + static_cast<float>(TITLE_BELOW_MIDDLE * sf));
    _title->setTouchable(false);
    addChild(_title);

    // Only the first attachment is shown. Both gifts get its value, but just one is made visible:
    // the coins for the class "coins", the other for any other class. With no attachment both stay
    // hidden.
    if (_message->attachments && !_message->attachments->empty()) {
        const MessageAttachment& first = _message->attachments->front();
        _coinsGift->update(first.value);
        _tindelGift->update(first.value);
        const bool coins = first.classId == std::optional<std::string>("coins");
        _coinsGift->setVisible(coins);
        _tindelGift->setVisible(!coins);
    }

    const auto label = acceptLabel(_message->type);
    if (!label) {
        DebugTrace::write("MessageCenterItem.postConstruct() WARNING unknown message type " + _message->type);
    } else if (const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS)) {
        _acceptButton = _uiFactory->createPurpleRoundedButton(*permanent, *label, BUTTON_WIDTH, sf);
        // The button is placed by its centre, so half its width is taken off along with the
        // margin.
        _acceptButton->setPosition(width() - static_cast<float>(BUTTON_RIGHT_MARGIN * sf) - _acceptButton->width() / 2, middle);
        _acceptButton->listen(_buttonEars, ButtonEvents::TRIGGERED,
                              [this](const NoPayload& none, EventContext& context) { onAccept(none, context); });
        addChild(_acceptButton);
    }

    // A fresh avatar is handed over even when the message is fake or has no address, so that the
    // picture of the row's previous sender does not stay.
    auto avatar = std::make_shared<UserAvatar>();
    if (!_message->isFake && !_message->senderAvatarUrl.empty()) avatar->setAvatar(_message->senderAvatarUrl);
    _senderPicture->updateUserAvatar(std::move(avatar));
}

void MessageCenterItem::onAccept(const NoPayload& /*none*/, EventContext& context) {
    // The row speaks for its button: the popup hears which message, not that some button was pressed.
    context.stopPropagation();
    // The index is the one given with the message in setData(), so the listener can tell which row
    // was pressed.
    if (_message) dispatchEvent(MessageCenterItemEvents::ACCEPT_TRIGGERED, MessageAcceptPress{_message, _index}, true);
}

}  // namespace rez
