/*
 * Plays the table's short-lived effects. Prepare loads the message pictures that the banner calls
 * look up later, and clear ends the running effects and gives the pictures back. Pulses, glow
 * fades and floating texts are tweens owned by this object, while banners and XP labels are handed
 * to their own classes with the scene's clock, sizes and motion layer.
 */
#include "app/views/game/TableCelebrations.hpp"

#include <algorithm>
#include <cctype>

#include "app/animations/BannerParticles.hpp"
#include "app/animations/CollectedNotification.hpp"
#include "app/animations/StreakNotification.hpp"
#include "app/animations/XpAnimation.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

TableCelebrations::TableCelebrations(TableScene& scene, Container& view, IAssetsManager& assets, Random& random)
    : _scene(scene), _view(view), _assets(assets), _random(random) {}

TableCelebrations::~TableCelebrations() = default;

void TableCelebrations::prepare(const TextureAtlas* textAtlas, const TextureAtlas* permanentAtlas) {
    if (textAtlas != nullptr) {
        for (const std::string_view message : MESSAGES) {
            // The texture name is the prefix plus the lower-cased message, so "Nice!" looks for
            // the prefix followed by "nice!". A message without a texture gets no entry, and its
            // banner calls then do nothing.
            std::string name(TextsFactory::STREAK_NOTIFICATION_PREFIX);
            std::transform(message.begin(), message.end(), std::back_inserter(name),
                           [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
            if (auto texture = textAtlas->texture(name)) _notifications.emplace(message, std::make_shared<Image>(texture));
        }
    }
    if (permanentAtlas != nullptr) XpAnimation::prepare(*permanentAtlas, _assets.getBitmapFont(AtlasEnum::XP_INDICATION_FONT));
}

void TableCelebrations::clear() {
    // Own tweens and delayed calls end first, so none fires while the pictures are being disposed.
    endRegistrations();
    // The banners wait in one queue for the whole game: one cut short with the table would hold back every later
    // table's banners.
    StreakNotification::stopAll();
    for (const auto& [message, image] : _notifications) image->dispose();
    _notifications.clear();
    XpAnimation::clean();
}

void TableCelebrations::addXpAnimation(int id, int xp) {
    const auto card = _scene.card(id);
    if (!card) return;
    XpAnimation::create(*_scene.clock, _scene.motionsLayer, {card->x(), card->y()}, _scene.sf, xp);
}

void TableCelebrations::addStreakNotification(std::string_view message, const std::shared_ptr<DisplayObject>& follow) {
    const auto image = _notifications.find(message);
    if (image == _notifications.end()) return;
    const BannerContext context{*_scene.clock, _random, _assets, _scene.sf, _scene.w, _scene.h};
    StreakNotification::create(context, image->second, _scene.motionsLayer, follow);
}

void TableCelebrations::onStreakItemCollected(const std::string& viewToken, std::shared_ptr<const CollectionItem> item,
                                              const std::shared_ptr<DisplayObject>& follow) {
    // Index 4 is "Collected!", so the order of MESSAGES matters here.
    const auto image = _notifications.find(MESSAGES[4]);
    if (image == _notifications.end()) return;
    const BannerContext context{*_scene.clock, _random, _assets, _scene.sf, _scene.w, _scene.h};
    CollectedNotification::create(context, image->second, viewToken, std::move(item), _scene.motionsLayer, follow);
}

void TableCelebrations::pulse(DisplayObject& object) {
    _scene.stopAnimations(object);
    // The chain takes 4 x 0.3 = 1.2 seconds and ends at scale 1 whatever the object's scale was
    // before, so it suits objects that rest at 1.
    auto steps = _scene.clock->tween(*this, object, PULSE_STEP, Easing::EASE_OUT).to(props::SCALE, PULSE_SCALES[0]);
    for (std::size_t i = 1; i < std::size(PULSE_SCALES); ++i) {
        steps = std::move(steps).then(PULSE_STEP, Easing::EASE_OUT).to(props::SCALE, PULSE_SCALES[i]);
    }
}

void TableCelebrations::animateButtonLoop(DisplayObject& button, DisplayObject& glow, int cycles) {
    if (cycles == 0) return;
    // A positive count runs down to the zero check above: 2 leaves 1, then 0 ends the loop. A
    // negative count is passed on unchanged and never reaches zero.
    const int left = cycles > 0 ? cycles - 1 : cycles;
    glow.setAlpha(0);
    glow.setVisible(true);
    // The pulses start before the fade because pulse first calls stopAnimations on the glow, which
    // the fade also animates.
    pulse(glow);
    pulse(button);
    // The glow's own fade runs beside its pulse; the next cycle starts after a pause.
    _scene.clock->tween(*this, glow, GLOW_IN, Easing::EASE_OUT)
        .to(props::ALPHA, GLOW_ALPHA)
        .then(GLOW_OUT, Easing::EASE_IN)
        .to(props::ALPHA, 0)
        .onComplete(*this, [this, button = button.self(), glow = glow.self(), left] {
            // A cycle lasts 0.6 + 0.6 + 0.2 = 1.4 seconds, longer than the 1.2 second pulse, so
            // each pulse is over before the next begins. The lambdas keep the results of self(),
            // since they run after the reference parameters are gone.
            _scene.clock->delayCall(*this, GLOW_PAUSE, [this, button, glow, left] { animateButtonLoop(*button, *glow, left); });
        });
}

void TableCelebrations::animateCoinsValue(const DisplayObject& object, std::string_view text, bool aboveUndo,
                                          TextsFactory& texts) {
    auto texture = texts.createOrangeGradientedFigure(text, FLOAT_SIZE, FLOAT_SHADE, FLOAT_SHADE_ALPHA);
    if (!texture) return;
    auto image = std::make_shared<Image>(texture);
    // Its words are a picture: the name says them, for whoever looks for the text by what it reads.
    image->setName(std::string(text));
    // With the pivot in the middle, the position set below is the figure's centre.
    image->setPivot(image->width() / 2, image->height() / 2);
    if (aboveUndo) {
        // Half the width is added to x: an undo button at 200 and 80 wide puts the figure's centre
        // at 240. The object's coordinates are used unconverted in the view, so both must share
        // one coordinate space.
        image->setPosition(object.x() + object.width() / 2, object.y() - _scene.px(FLOAT_ABOVE_UNDO));
    } else {
        image->setPosition(object.x(), object.y() - _scene.px(FLOAT_ABOVE));
    }
    _view.addChild(image);
    _scene.clock->tween(*this, *image, FLOAT_SECONDS, Easing::EASE_OUT)
        .to(props::Y, image->y() - _scene.px(FLOAT_RISE))
        .onComplete(*this, [image, texture] {
            // The image leaves the display before its texture is released; the captured pointers
            // hold both until then.
            image->removeFromParent(true);
            texture->release();
        });
}

}  // namespace rez
