/*
 * Builds a popup that pays for a watched video and sees the payment through without a mediator.
 * postConstruct lays out title, text and buttons from the options, then hands the gap left between
 * the text and the collect button to loadPicture, whose picture arrives later by event. Both
 * button handlers pass through answer, a one-way latch, so this popup makes the claim at most
 * once. Whichever press wins claims through the controller and ends in confirm, at once or after a
 * delay that preDestroy can still cancel.
 */
#include "app/views/common/popups/freecoins/CollectWatchRewardPopup.hpp"

#include <algorithm>

#include "app/controllers/FreeCoinsController.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/PopupLooks.hpp"
#include "app/views/common/popups/freecoins/CollectWatchRewardOptions.hpp"
#include "app/views/common/popups/freecoins/GreenOfferPanel.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

constexpr GreenOfferPanel PANEL{CollectWatchRewardPopup::WIDTH, CollectWatchRewardPopup::HEIGHT};
constexpr std::string_view BONUS_MARK = "{}";
constexpr int STREAM_COINS = 50;

}  // namespace

// Not mediated: it answers its own two buttons.
const PopupClass CollectWatchRewardPopup::CLASS{"app.views.common.popups.freecoins::CollectWatchRewardPopup",
                                                &AbstractPopup::CLASS, false, &makePopup<CollectWatchRewardPopup>};

CollectWatchRewardPopup::CollectWatchRewardPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options),
      _controller(this, "FreeCoinsController"),
      _screens(this, "AppController"),
      _uploadedImages(this, "UploadedImagesManager"),
      _remoteImages(this, "AsyncRemoteImagesManager") {}

CollectWatchRewardPopup::~CollectWatchRewardPopup() = default;

// With a bonus of 50, "Win {} coins" becomes "Win 50 coins". A text without the mark comes back
// unchanged.
std::string CollectWatchRewardPopup::fillIn(const std::string& text, int bonus) {
    std::string filled = text;
    if (const std::size_t mark = filled.find(BONUS_MARK); mark != std::string::npos)
        filled.replace(mark, BONUS_MARK.size(), std::to_string(bonus));
    return filled;
}

void CollectWatchRewardPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    // Without the atlas nothing is built, so both buttons stay null and no press can arrive.
    if (!permanent) return;
    const auto* own = options<CollectWatchRewardOptions>();
    // Missing options fall back to the defaults: empty texts and a bonus of 0.
    const CollectWatchRewardOptions given = own != nullptr ? *own : CollectWatchRewardOptions{};
    _description = fillIn(given.desc, given.bonus);

    auto backdrop = std::make_shared<Container>();
    PANEL.addTo(*backdrop, *permanent, *_textureUtil, sf);
    auto title = centredImage(_textsFactory->createPopupTitleGold(given.title, TITLE_SIZE),
                              static_cast<float>((-HEIGHT / 2.0 + TITLE_TOP) * sf));
    const double innerWidth = (WIDTH - 2 * GreenOfferPanel::INNER_INSET) * sf * TITLE_WIDTH_SHARE;
    if (title->width() > innerWidth) title->setScale(static_cast<float>(innerWidth / title->width()));
    backdrop->addChild(title);
    // The scaled height counts here, so a shrunk title pulls the text up with it.
    const float textTop = title->y() + title->height() * title->scaleY() + static_cast<float>(TEXT_GAP * sf);
    GradientTextLook look = PopupLooks::lettering(sf, TEXT_SIZE, 2, WIDTH - 2 * GreenOfferPanel::INNER_INSET - 2 * TEXT_GAP);
    auto text = centredImage(_textureUtil->createGradientedText(_description, look), textTop);
    backdrop->addChild(text);
    backdrop->flatten();
    addChild(backdrop);

    _collectBtn = _uiFactory->createOrangeBrickButton(*permanent, given.buttonText, BUTTON_WIDTH, sf);
    _collectBtn->setPosition(0, static_cast<float>(truncateToInt(BUTTON_BELOW_MIDDLE * sf)));
    _collectBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { onCollect(); });
    addChild(_collectBtn);

    _closeBtn = UiFactory::createGreenCloseButton(*permanent, sf);
    _closeBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { onClose(); });
    PANEL.placeCloseButton(*this, _closeBtn, sf);

    // The backdrop is never moved from the popup's origin, so the text's y compares directly with
    // the button's. The button's y is its middle, hence half its height comes off to get the top
    // edge.
    loadPicture(text->y() + text->height(), _collectBtn->y() - _collectBtn->height() / 2);
}

void CollectWatchRewardPopup::loadPicture(float top, float bottom) {
    const auto* own = options<CollectWatchRewardOptions>();
    if (own == nullptr || own->image.empty()) return;
    const std::optional<std::string> url = _uploadedImages->getImageURLFor(own->image);
    if (!url) return;
    const double margin = PICTURE_MARGIN * *_sf;
    // The square fills the gap less a margin at each end: at a scale of 1, a top of -40 and a
    // bottom of 90 leave 130 - 12 = 118. A gap smaller than the margins gives 0 and no picture.
    const int side = truncateToInt(std::max(0.0, bottom - top - 2 * margin));
    if (side <= 0) return;
    _pictureMiddle = (top + bottom) / 2;
    _picture = std::make_shared<Container>();
    _picture->setTouchable(false);
    _picture->setPosition(0, _pictureMiddle);
    addChild(_picture);
    // The listener goes on before the request, so an image delivered during the call is heard too.
    _picture->listen(*this, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { onPictureLoaded(); });
    _remoteImages->getImage(side, side, *url, true, *url, PICTURE_TRIES, true, _picture);
}

void CollectWatchRewardPopup::onPictureLoaded() {
    if (!_picture) return;
    // Fitted inside the square, the picture may be narrower or lower than it: its middle goes to the square's.
    const Rect area = _picture->bounds(_picture.get());
    // A 118 by 80 picture at the origin gets the pivot (59, 40).
    _picture->setPivot(area.x + area.width / 2, area.y + area.height / 2);
    _picture->setPosition(0, _pictureMiddle);
}

bool CollectWatchRewardPopup::answer() {
    if (_answered) return false;
    _answered = true;
    _collectBtn->setEnabled(false);
    _closeBtn->setEnabled(false);
    return true;
}

void CollectWatchRewardPopup::onCollect() {
    if (!answer()) return;
    // The flight is decoration: without the overlay or a parent the claim below still goes ahead.
    // The button's position is in its parent's coordinates, so the parent converts it.
    if (const auto overlay = _screens->topBarAndStreams(); overlay && _collectBtn->parent() != nullptr) {
        RewardStream stream;
        stream.particleNum = STREAM_COINS;
        stream.showOnParent = true;
        overlay->showCoinsStreamFrom(_collectBtn->parent()->localToGlobal({_collectBtn->x(), _collectBtn->y()}),
                                     std::move(stream));
    }
    _controller->collectAdvBonus();
    _closing = _juggler->delayCall(*this, CLOSE_DELAY, [this] { confirm(); });
}

void CollectWatchRewardPopup::onClose() {
    if (!answer()) return;
    _controller->collectAdvBonus();
    confirm();
}

void CollectWatchRewardPopup::preDestroy() {
    // The delayed call captures this, so it leaves the juggler before the popup's parts are
    // released; otherwise confirm could run on a popup already torn down.
    if (_juggler) _juggler->remove(_closing);
    _picture.reset();
    _collectBtn.reset();
    _closeBtn.reset();
    AbstractPopup::preDestroy();
}

}  // namespace rez
