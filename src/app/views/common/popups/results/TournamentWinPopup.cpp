/*
 * Shows a centred word image inside an animated banner and confirms itself after a fixed delay.
 * The timer is started before any picture is looked up, so the popup closes even when there is
 * nothing to show. The banner is handed the popup as its container and runs on the same juggler,
 * so teardown has to stop both the timer and the banner.
 */
#include "app/views/common/popups/results/TournamentWinPopup.hpp"

#include "app/animations/ResultNotification.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

/// How far the banner's middle stands above the screen's, in design pixels.
constexpr double BANNER_RISE = 20;

}  // namespace

const PopupClass TournamentWinPopup::CLASS{"app.views.common.popups.results::TournamentWinPopup", &AbstractPopup::CLASS, false,
                                           &makePopup<TournamentWinPopup>};

TournamentWinPopup::TournamentWinPopup(const SharedPopupOptions& options) : AbstractPopup(CLASS, options), _random(this) {}

TournamentWinPopup::~TournamentWinPopup() = default;

void TournamentWinPopup::postConstruct() {
    AbstractPopup::postConstruct();
    // Whatever it shows, it goes on its own: the map behind it is where the tournament goes on.
    _motionTimer = _juggler->delayCall(*this, CLOSE_DELAY, [this] { confirm({}, true); });
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    auto texture = texts ? texts->texture(FixedTexts::lowerCase(TextsFactory::NOTIFICATION_WINNER)) : nullptr;
    // A missing atlas and a missing texture end here alike, with the close already scheduled; the
    // image and banner stay null, which teardown allows for.
    if (!texture) return;
    _perfectTxt = std::make_shared<Image>(std::move(texture));
    // Centred on its own middle, so that the banner can place and scale it about that point.
    _perfectTxt->setPivot(_perfectTxt->width() / 2, _perfectTxt->height() / 2);
    _perfectTxt->setTouchable(false);
    const double sf = *_sf;
    const BannerContext context{
        *_juggler, *_random, *_assetManager, static_cast<float>(sf), static_cast<float>(*_w), static_cast<float>(*_h)};
    _banner = TutorialResultNotification::create(context, _perfectTxt, std::dynamic_pointer_cast<Container>(self()), true);
    // Negative is upwards: at a scale of 0.75 the holder stands at -15.
    _banner->holder()->setY(static_cast<float>(truncateToInt(-BANNER_RISE * sf)));
}

void TournamentWinPopup::preDestroy() {
    // The pending close is cancelled first, so that it cannot confirm a popup already torn down;
    // when the popup closes through the timer itself, the call has run by then.
    if (_juggler) _juggler->remove(_motionTimer);
    if (_banner) _banner->remove();
    _banner.reset();
    // The reference is dropped after the banner that shows the image has been removed.
    _perfectTxt.reset();
    AbstractPopup::preDestroy();
}

}  // namespace rez
