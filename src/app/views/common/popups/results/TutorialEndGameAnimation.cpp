/*
 * Plays the banner with the "Perfect" words over the popup and confirms itself after CLOSE_DELAY.
 * The delayed close is scheduled first and does not depend on the words or the banner. The popup
 * serves as the banner's container, while the juggler drives both the banner and the close, so
 * preDestroy stops the two before the base class is torn down.
 */
#include "app/views/common/popups/results/TutorialEndGameAnimation.hpp"

#include "app/animations/ResultNotification.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"

namespace rez {

namespace {

/// How far the banner's middle stands above the popup's, in design pixels.
constexpr double BANNER_RISE = 20;

}  // namespace

const PopupClass TutorialEndGameAnimation::CLASS{"app.views.common.popups.results::TutorialEndGameAnimation",
                                                 &AbstractPopup::CLASS, false, &makePopup<TutorialEndGameAnimation>};

TutorialEndGameAnimation::TutorialEndGameAnimation(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _random(this) {}

TutorialEndGameAnimation::~TutorialEndGameAnimation() = default;

void TutorialEndGameAnimation::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    // Without its words it still closes itself, so that the tutorial goes on.
    _closeCall = _juggler->delayCall(*this, CLOSE_DELAY, [this] { confirm(); });
    const auto texts = atlas(AtlasEnum::TEXTS_EXTENDED_ASSETS);
    // The extended text atlas may be absent; the popup then stays empty until the delayed call
    // closes it.
    if (!texts) return;

    // The key is lower-cased for the lookup, which makes it "streak-notification-perfect".
    auto words = std::make_shared<Image>(texts->texture(FixedTexts::lowerCase("streak-notification-Perfect")));
    words->setPivot(words->width() / 2, words->height() / 2);
    // Gathers what the banner needs from this popup: its clock, random source and assets, with the
    // scale and screen size narrowed to float.
    const BannerContext context{
        *_juggler, *_random, *_assetManager, static_cast<float>(sf), static_cast<float>(*_w), static_cast<float>(*_h)};
    _banner = TutorialResultNotification::create(context, words, std::dynamic_pointer_cast<Container>(self()), true);
    // Moves the whole banner up by the scaled rise, cut to a whole pixel: -20 * 0.5 gives -10.
    _banner->holder()->setY(static_cast<float>(truncateToInt(-BANNER_RISE * sf)));
}

void TutorialEndGameAnimation::preDestroy() {
    // An earlier close by another route leaves this call pending, and its callback uses the popup,
    // so it is taken off the juggler here.
    if (_juggler) _juggler->remove(_closeCall);
    if (_banner) _banner->remove();
    _banner.reset();
    AbstractPopup::preDestroy();
}

}  // namespace rez
