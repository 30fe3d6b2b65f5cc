#include "app/views/common/tutorial/PlayButtonTutorial.hpp"

#include <cmath>

#include "app/models/vo/LocationData.hpp"
#include "app/models/vo/LocationIconDataVO.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

namespace {

constexpr const char* PLAY_LABEL = "PLAY";
// The message's middle, in shares of the screen from its middle.
constexpr double MESSAGE_X = -0.35;
constexpr double MESSAGE_Y = -0.15;
// The lobby's scale at the squarest screens, and the heights of its PLAY button and carousel foot, as shares of
// the screen from the squarest shape to the natural one.
constexpr double SQUARE_SCALE = 2.4;
constexpr double PLAY_Y_SQUARE = 1;
constexpr double PLAY_Y_NATURAL = 0.895;
constexpr double CAROUSEL_Y_SQUARE = 1.07;
constexpr double CAROUSEL_Y_NATURAL = 0.86;
constexpr int SLOTS = 3;

float whole(double value) { return static_cast<float>(static_cast<int>(value)); }

}  // namespace

const PopupClass PlayButtonTutorial::CLASS{"app.views.common.tutorial::PlayButtonTutorial", &AbstractTutorial::CLASS, true,
                                           &makePopup<PlayButtonTutorial>};

PlayButtonTutorial::PlayButtonTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

PlayButtonTutorial::~PlayButtonTutorial() = default;

void PlayButtonTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    _permanentAtlas = atlas(AtlasEnum::PERMANENT_ASSETS);
    addTransparentBlackBkg();
    _ratio = (*_w / *_h) / NATURAL_RATIO;
    _scale = LocationIcon::lerp(SQUARE_SCALE, 1, _ratio);
    createCarousel();
    createPlayButton();
    const double w = *_w;
    const double h = *_h;
    if (auto box = addDialogBox(message(), MESSAGE_X * w, MESSAGE_Y * h, MESSAGE_WIDTH)) box->setVisible(false);
}

void PlayButtonTutorial::preDestroy() {
    if (_juggler) _juggler->remove(_pendingShow);
    _pendingShow = {};
    AbstractTutorial::preDestroy();
    _list.reset();
    _playBtn.reset();
    _permanentAtlas.reset();
}

void PlayButtonTutorial::createCarousel() {
    _list = std::make_shared<Carousel>(*_juggler, ScrollDirection::Horizontal);
    _list->setGap(static_cast<float>(_gap));
    _list->setItemSize(static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
    _list->setViewSize(static_cast<float>(SLOTS * _fullItemWidth - _gap), static_cast<float>(_itemHeight));
    _list->setScale(static_cast<float>(_scale));
    _list->setPageSize(static_cast<float>(_fullItemWidth));
    _list->setSnapToPages(true);
    _list->setRendererFactory(*this, [this] {
        // The lobby's own icon, so that the copy looks as what it covers.
        return std::make_shared<LocationIcon>(viewToken(), _itemWidth, _itemHeight);
    });
    _list->setVisible(false);
    addChild(_list);
}

void PlayButtonTutorial::createPlayButton() {
    if (!_permanentAtlas) return;
    const double w = *_w;
    const double h = *_h;
    _playBtn = _uiFactory->createPurpleBrickButton(*_permanentAtlas, PLAY_LABEL, PLAY_WIDTH, *_sf, PLAY_FONT_SIZE);
    // Where the lobby puts its own, in whole screen pixels, seen from the middle of the screen.
    _playBtn->setPosition(static_cast<float>(whole(w / 2) - w / 2),
                          static_cast<float>(whole(LocationIcon::lerp(PLAY_Y_SQUARE, PLAY_Y_NATURAL, _ratio) * h) - h / 2));
    addChild(_playBtn);
}

void PlayButtonTutorial::createLocationIcon(const std::shared_ptr<LocationData>& location) {
    if (!_list || !location) return;
    const double sf = *_sf;
    const double w = *_w;
    const double h = *_h;
    _list->setData({});

    // The lobby measures its items by the first location's pictures; so does the copy.
    const std::shared_ptr<TextureAtlas> icons = _assetManager->getTextureAtlas(location->atlasID());
    if (const std::shared_ptr<Texture> symbol = icons ? icons->texture(location->symbolID()) : nullptr) {
        _itemWidth = symbol->width();
        _itemHeight = symbol->height();
    }
    const std::shared_ptr<Texture> title = _permanentAtlas ? _permanentAtlas->texture(location->textID()) : nullptr;
    const double titleHeight = title ? title->height() : 0;
    _gap = FILLED_GAP * sf;
    _fullItemWidth = _itemWidth + _gap;
    // Sized as measured, as the lobby sizes its own: the icon's touch area follows this size, and one sized before
    // the measure would leave most of a larger icon deaf to a press.
    location->init(_itemWidth, _itemHeight);
    _fullItemHeight = _itemHeight + titleHeight + TITLE_ROOM * sf;
    _list->setItemSize(static_cast<float>(_itemWidth), static_cast<float>(_itemHeight));
    _list->setGap(static_cast<float>(_gap));
    _list->setViewSize(static_cast<float>(SLOTS * _fullItemWidth - _gap), static_cast<float>(_fullItemHeight));
    _list->setPosition(static_cast<float>((w - SLOTS * _fullItemWidth * _scale) / 2 - _gap / 2 - w / 2),
                       static_cast<float>(whole(h * LocationIcon::lerp(CAROUSEL_Y_SQUARE, CAROUSEL_Y_NATURAL, _ratio) -
                                                static_cast<int>(CAROUSEL_LIFT * _scale * sf + _itemHeight * _scale)) -
                                          h / 2));
    // Icons stand on the middle of their foot, about which they grow towards the middle slot.
    _list->setRendererAnchor({static_cast<float>(_itemWidth / 2), static_cast<float>(_itemHeight)});
    _list->setPageSize(static_cast<float>(_itemWidth + _gap / 2));
    _list->setSnapToPages(true);

    // The lobby's left slot is empty at its first page: an invisible copy stands there.
    std::shared_ptr<LocationData> blank = location->clone();
    blank->init(_itemWidth, _itemHeight, false);
    _list->setData({std::make_shared<LocationIconDataVO>(blank, false, false),
                    std::make_shared<LocationIconDataVO>(location, false, false)});
    _list->scrollToPage(0);

    constexpr std::size_t CENTRE = 1;
    if (auto* icon = dynamic_cast<LocationIcon*>(_list->rendererFor(CENTRE))) {
        const double offset = static_cast<double>(CENTRE) * _fullItemWidth - _list->scrollPosition();
        icon->update(1 - std::abs(offset - _fullItemWidth) / _fullItemWidth);
    }

    if (_juggler) {
        _juggler->remove(_pendingShow);
        _pendingShow = _juggler->delayCall(*this, SHOW_DELAY, [this] { showFilled(); });
    }
}

void PlayButtonTutorial::showFilled() {
    _pendingShow = {};
    if (_list) _list->setVisible(true);
    if (_dialogBox) _dialogBox->setVisible(true);
}

}  // namespace rez
