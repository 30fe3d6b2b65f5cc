/*
 * Builds the login screen in a fixed order: the splash over the whole stage, then the hidden
 * loading title, then the button pair from its own atlas. Positions are parts of the stage's width
 * and height cut to whole pixels, while the gap is a design length multiplied by the scale factor.
 * The buttons are measured after they are created, and only then moved to their final places.
 * Teardown drops the shared references that the accessors hand out.
 */
#include "app/views/web/LoginScreenView.hpp"

#include "app/managers/ViewManager.hpp"
#include "app/models/intro/IIntroFactory.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr const char* SOCIAL_LABEL = "Connect with Facebook";
constexpr const char* GUEST_LABEL = "Play As a Guest";
constexpr const char* LOADING_LABEL = "Loading...";

}  // namespace

LoginScreenView::LoginScreenView() : _introFactory(this, "IntroFactory") {}

LoginScreenView::~LoginScreenView() = default;

void LoginScreenView::postConstruct() {
    AbstractScreenView::postConstruct();
    const auto w = static_cast<double>(*_w);
    const auto h = static_cast<double>(*_h);
    _splash = _introFactory->getIntro(w, h);
    addChild(_splash);

    _loading = std::make_shared<Image>(_textsFactory->createPopupTitleGold(LOADING_LABEL));
    _loading->setPivot(_loading->width() / 2, _loading->height() / 2);
    // The pivot is the picture's centre, so this places its middle: a stage 768 high gives 768 *
    // 0.72 = 552.96, cut to 552.
    _loading->setPosition(static_cast<float>(static_cast<int>(w / 2)), static_cast<float>(static_cast<int>(h * TITLE_ROW)));
    _loading->setVisible(false);
    addChild(_loading);

    buildButtons();
}

void LoginScreenView::buildButtons() {
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::LOGIN_ASSETS);
    // The splash and the title are already in place here, so a missing atlas costs only the
    // buttons, and both accessors then return null.
    if (!atlas) {
        Logging::getLogger<LoginScreenView>()->error("the atlas \"{}\" is missing: the login screen has no buttons",
                                                     AtlasEnum::LOGIN_ASSETS);
        return;
    }
    const double sf = *_sf;
    const auto w = static_cast<double>(*_w);
    _facebookBtn = _uiFactory->createFaceBookButton(*atlas, SOCIAL_LABEL, BUTTON_WIDTH, sf, SOCIAL_LABEL_OFFSET);
    _guestBtn = _uiFactory->createSmallPurpleBrickButton(*atlas, GUEST_LABEL, BUTTON_WIDTH, sf, GUEST_LABEL_OFFSET);
    // A label too long for its button widens the button past the pivot it was given, so the pair is placed by
    // the edges it really has: on either side of the centre line, a gap apart.
    const double halfGap = BUTTON_GAP * sf / 2;
    const auto row = static_cast<float>(static_cast<int>(*_h * BUTTON_ROW));
    // With both buttons at x 0, their bounds in the parent give each edge's distance from the
    // button's own position. On a stage 1024 wide at scale 1, bounds from -140 to 141 put the
    // social button at 512 - 14 - 141 = 357, so it ends at 498; the guest one goes to 512 + 14 +
    // 140 = 666 and starts at 526, which is 28 further on.
    _facebookBtn->setPosition(0, row);
    _guestBtn->setPosition(0, row);
    const Rect social = _facebookBtn->boundsInParent();
    const Rect guest = _guestBtn->boundsInParent();
    _facebookBtn->setX(static_cast<float>(static_cast<int>(w / 2 - halfGap - (social.x + social.width))));
    _guestBtn->setX(static_cast<float>(static_cast<int>(w / 2 + halfGap - guest.x)));
    addChild(_facebookBtn);
    addChild(_guestBtn);
}

void LoginScreenView::setLoadingVisible(bool visible) {
    // Does nothing before the title is built or after teardown.
    if (_loading) _loading->setVisible(visible);
}

void LoginScreenView::preDestroy() {
    AbstractScreenView::preDestroy();
    _splash.reset();
    _loading.reset();
    _facebookBtn.reset();
    _guestBtn.reset();
}

}  // namespace rez
