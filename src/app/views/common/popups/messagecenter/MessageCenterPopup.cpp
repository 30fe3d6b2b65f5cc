/*
 * Builds the inbox popup and keeps its list in step with the message center model. Construction
 * draws the panel, then the accept-all button, then the list, and places the sample rows and the
 * prompt from the list's position. After that the model drives everything: events on the
 * dispatcher refill the list or switch the controls, while a row's press bubbles up and is passed
 * to the model. The blur state is shared by all these paths and overrides any request to enable
 * the controls.
 */
#include "app/views/common/popups/messagecenter/MessageCenterPopup.hpp"

#include "app/models/IMessageCenterModel.hpp"
#include "app/models/vo/Message.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/freecoins/GreenOfferPanel.hpp"
#include "app/views/common/popups/messagecenter/MCScrollBar.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterItem.hpp"
#include "app/views/common/popups/messagecenter/TitleTextField.hpp"
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/BlurFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// The two blurs go to the list's well and to the accept-all button. The list itself takes no
// filter and is only made untouchable.
constexpr float LIST_BLUR = 1;
constexpr float BUTTON_BLUR = 5;
/// The list's well keeps its rounded ends, a third of the picture each, as it stretches.
constexpr float WELL_END_SHARE = 1.0f / 3.0f;
constexpr double CLOSE_INSET = 14;
constexpr double DECORATION_BELOW_TITLE = 2;
// The list's inner margins.
constexpr double PADDING_LEFT = 4;
constexpr double PADDING_TOP = 4;
constexpr double PADDING_BOTTOM = 2;

}  // namespace

const PopupClass MessageCenterPopup::CLASS{"app.views.common.popups.messagecenter::MessageCenterPopup", &AbstractPopup::CLASS,
                                           true, &makePopup<MessageCenterPopup>};

MessageCenterPopup::MessageCenterPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _model(this, "MessageCenter") {}

MessageCenterPopup::~MessageCenterPopup() = default;

void MessageCenterPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    // Without both atlases nothing is built or listened to and the list stays null.
    if (!pictures || !permanent) return;
    const double sf = *_sf;
    buildBackground();

    _closeBtn = UiFactory::createGreenCloseButton(*permanent, sf);
    // Halving with 2.0 keeps the half pixel of an odd width. At scale 1 the button's place is 613
    // / 2 - 14 = 292.5 across and -240 + 14 = -226 down.
    _closeBtn->setPosition(static_cast<float>(truncateToInt(WIDTH * sf) / 2.0 - CLOSE_INSET * sf),
                           static_cast<float>(-truncateToInt(HEIGHT * sf) / 2.0 + CLOSE_INSET * sf));
    _closeBtn->listen(_buttonEars, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        context.stopPropagation();
        decline();
    });
    addChild(_closeBtn);

    // The button has to exist before the first updateList or applyBlur, which set its filter and
    // enabled state without a null check. The same holds for the list, its well and the sample
    // rows.
    makeAcceptAllButton();
    buildList();

    // One picture stands in for the rows. It is added after the list so that it covers it, shares
    // its top-left corner, and stays hidden until applyBlur finds the model asking for the blur.
    _fakeRows = std::make_shared<Image>(pictures->texture(FAKE_BG));
    _fakeRows->setPosition(_list->x(), _list->y());
    _fakeRows->setVisible(false);
    _fakeRows->setTouchable(false);
    addChild(_fakeRows);

    _prompt = std::make_shared<FacebookPermissionPromptWidget>(viewToken(), PROMPT_WIDTH, PROMPT_HEIGHT,
                                                               std::string(FACEBOOK_PROMPT_DESCRIPTION));
    // Half the list's height below its top is the list's middle: at scale 1, -122 + 120 = -2.
    _prompt->setPosition(0, _list->y() + static_cast<float>(truncateToInt(LIST_HEIGHT * sf) / 2.0));
    addChild(_prompt);

    // Rows raise this event bubbling, so one listener on the popup serves each row, including
    // those the list makes later.
    listen(this, MessageCenterItemEvents::ACCEPT_TRIGGERED, &MessageCenterPopup::onRowAccept);
    _dispatcher->listen(this, MessageCenterEvent::MESSAGE_CENTER_STATUS_UPDATED, &MessageCenterPopup::onStatusUpdated);
    _dispatcher->listen(this, MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, &MessageCenterPopup::onToggleList);

    // The updateList call also runs applyBlur, so `_blurred` is already current when the next line
    // reads it. When the model is not ready only the blur is applied, and the list stays empty
    // until a status or toggle event.
    if (_model->isMessageCenterReady()) {
        updateList();
        setControlsEnabled(!_blurred);
    } else {
        applyBlur();
        setControlsEnabled(false);
    }
}

void MessageCenterPopup::preDestroy() {
    // Listeners go first, so that no press or model event finds the members half released. The
    // null checks matter because postConstruct may have returned before making the prompt.
    _buttonEars.endRegistrations();
    if (_dispatcher) _dispatcher->unlistenAll(*this);
    if (_prompt) _prompt->preDestroy();
    _prompt.reset();
    _list.reset();
    _scrollBar.reset();
    _listBack.reset();
    _acceptAllBtn.reset();
    _closeBtn.reset();
    _fakeRows.reset();
    _title.reset();
    AbstractPopup::preDestroy();
}

void MessageCenterPopup::buildBackground() {
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const double sf = *_sf;
    // The static decoration goes to the GPU as one batch: panel, ornament and the button strip.
    auto backdrop = std::make_shared<Container>();
    GreenOfferPanel{WIDTH, HEIGHT}.addTo(*backdrop, *permanent, *_textureUtil, sf);
    const float top = static_cast<float>(-truncateToInt(HEIGHT * sf) / 2.0);
    // The title is made before the ornament because the ornament hangs from the title's measured
    // height. It joins the popup on its own, after the backdrop, and so lies above it.
    _title = UpdatableTextField::make<TitleTextField>(viewToken(), _assetManager.get(), std::string(TITLE), sf);
    _title->setPosition(-_title->width() / 2, top + static_cast<float>(TITLE_TOP * sf));
    _title->setTouchable(false);
    auto decoration = centredPicture(pictures->texture("message-center-decoration"));
    decoration->setY(_title->y() + _title->height() + static_cast<float>(DECORATION_BELOW_TITLE * sf));
    backdrop->addChild(decoration);
    auto strip = centredPicture(pictures->texture("buttons-green-background"));
    strip->setY(static_cast<float>(BUTTONS_BELOW_MIDDLE * sf));
    backdrop->addChild(strip);
    backdrop->setTouchable(false);
    addChild(backdrop);
    addChild(_title);
}

void MessageCenterPopup::makeAcceptAllButton() {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const double sf = *_sf;
    std::string label(ACCEPT_ALL);
    if (!_acceptOnly) label += AND_SEND;
    // A replacement button takes over the enabled state of the one it replaces; the very first
    // starts disabled until applyBlur or setControlsEnabled decides.
    const bool enabled = _acceptAllBtn ? _acceptAllBtn->enabled() : false;
    if (_acceptAllBtn) _acceptAllBtn->removeFromParent(true);
    _acceptAllBtn = _uiFactory->createGreenBrickButton(*permanent, label, ACCEPT_ALL_WIDTH, sf, ACCEPT_ALL_LABEL_SIZE);
    _acceptAllBtn->setPosition(0, static_cast<float>(BUTTONS_BELOW_MIDDLE * sf));
    _acceptAllBtn->setEnabled(enabled);
    _acceptAllBtn->listen(_buttonEars, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        context.stopPropagation();
        _model->acceptAllMessages();
        confirm();
    });
    addChild(_acceptAllBtn);
}

void MessageCenterPopup::buildList() {
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const double sf = *_sf;
    const auto width = static_cast<float>(truncateToInt(LIST_WIDTH * sf));
    const auto height = static_cast<float>(truncateToInt(LIST_HEIGHT * sf));
    const float x = -width / 2;
    const float y = static_cast<float>(LIST_Y * sf) - height / 2;
    auto well = pictures->texture("message-list-bkg");
    const float wellWidth = well ? well->width() : 0;
    // Each end keeps a third of the picture, so a 90 pixel picture has 30 fixed at either side and
    // stretches the middle 30. A missing picture gives zero ends.
    _listBack = std::make_shared<ThreeSlice>(well, wellWidth * WELL_END_SHARE, wellWidth * WELL_END_SHARE);
    _listBack->setWidth(width);
    _listBack->setHeight(height);
    _listBack->setPosition(x, y);
    _listBack->setTouchable(false);
    addChild(_listBack);

    const auto rowWidth = static_cast<float>(truncateToInt(ROW_WIDTH * sf));
    const auto pageHeight = static_cast<float>(truncateToInt(PAGE_HEIGHT * sf));
    _list = std::make_shared<MessageList>(*_juggler, ScrollDirection::Vertical);
    _list->setViewSize(width, height);
    // An item is one page high, 76 design pixels, while the row drawn in it is 72, which leaves a
    // gap of 4. Since page and item match, snapping stops on a row's edge. Three items and the top
    // padding take 4 + 3 * 76 = 232 of the 240 visible.
    _list->setItemSize(rowWidth, pageHeight);
    _list->setPadding(Padding{static_cast<float>(PADDING_LEFT * sf), static_cast<float>(PADDING_TOP * sf), 0,
                              static_cast<float>(PADDING_BOTTOM * sf)});
    _list->setPageSize(pageHeight);
    _list->setSnapToPages(true);
    _list->setClipRect(Rect{0, 0, width, height});
    _scrollBar = MCScrollBar::make(*pictures, sf);
    _list->setScrollBar(_scrollBar);
    const std::string token = viewToken();
    const auto rowHeight = static_cast<float>(truncateToInt(MessageCenterItem::HEIGHT * sf));
    // The factory captures copies of the token and the row size, so it reads no popup member when
    // the list asks for a row.
    _list->setRendererFactory(
        *this, [token, rowWidth, rowHeight] { return std::make_shared<MessageCenterItem>(token, rowWidth, rowHeight); });
    _list->setPosition(x, y);
    addChild(_list);
}

void MessageCenterPopup::updateList() {
    if (!_list) return;
    std::vector<std::shared_ptr<Message>> messages(_model->messages().begin(), _model->messages().end());
    const bool wasAcceptOnly = _acceptOnly;
    // One request in the list is enough to change the wording to "Accept All & Send". The flag is
    // never set back to true, so the longer label stays for the life of the popup.
    for (const auto& message : messages) {
        if (message && message->type == Message::TYPE_REQUEST) _acceptOnly = false;
    }
    // Emptied first, so that every row is drawn afresh for its message.
    _list->setData({});
    _list->setData(std::move(messages));
    // The button is rebuilt only when its wording changes, and before applyBlur, so that the new
    // button gets the right filter.
    if (wasAcceptOnly != _acceptOnly) makeAcceptAllButton();
    applyBlur();
}

void MessageCenterPopup::applyBlur() {
    // This enables the accept-all button whenever there is no blur, without asking whether the
    // model is ready. Callers therefore follow it with setControlsEnabled.
    _blurred = _model->isNeedToBlurAndDisableList();
    _fakeRows->setVisible(_blurred);
    _list->setTouchable(!_blurred);
    _listBack->setFilter(_blurred ? std::make_shared<BlurFilter>(LIST_BLUR, LIST_BLUR) : nullptr);
    _acceptAllBtn->setFilter(_blurred ? std::make_shared<BlurFilter>(BUTTON_BLUR, BUTTON_BLUR) : nullptr);
    _acceptAllBtn->setEnabled(!_blurred);
}

// Enabling is only a request: while the list is blurred both controls stay off even for true.
void MessageCenterPopup::setControlsEnabled(bool enabled) {
    _list->setTouchable(enabled && !_blurred);
    _acceptAllBtn->setEnabled(enabled && !_blurred);
}

void MessageCenterPopup::onStatusUpdated() {
    if (!_list) return;
    if (_model->isMessageCenterReady()) {
        updateList();
        setControlsEnabled(true);
    } else {
        // An accept is under way: nothing can be pressed until the list comes back.
        setControlsEnabled(false);
    }
}

// Unlike a status update, a toggle refills the list even when the model is not ready, and
// readiness then decides only whether it can be pressed.
void MessageCenterPopup::onToggleList() {
    if (!_list) return;
    updateList();
    setControlsEnabled(_model->isMessageCenterReady());
}

void MessageCenterPopup::onRowAccept(const MessageAcceptPress& press, EventContext& context) {
    context.stopPropagation();
    // The row is not removed here. It goes when a later status or toggle event refills the list
    // from the model.
    if (press.message) _model->acceptMessage(*press.message);
}

}  // namespace rez
