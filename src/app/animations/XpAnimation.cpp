#include "app/animations/XpAnimation.hpp"

#include <array>
#include <deque>
#include <numbers>
#include <string>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"

namespace rez {

namespace {

/// Each star's place and scale in the holder, and when it twinkles.
struct StarLook {
    float x, y, scale;
    double delay;
};
constexpr std::array<StarLook, XpAnimation::STARS_PER_RUN> STARS{{{5, 0, 1, 0}, {40, -10, 0.75f, 0.15}, {65, 14, 1.25f, 0.3}}};

constexpr float RISE = 75;
constexpr double RUN_TIME = 1;
constexpr double HOLDER_SHOWN = 0.25;
constexpr double HOLDER_WAIT = 0.5;
constexpr double HOLDER_FADE = 0.25;
constexpr double STAR_FADE = 0.15;
constexpr double STAR_WAIT = 0.5;
constexpr float FONT_SHARE = 0.8f;

struct Pools {
    std::deque<std::shared_ptr<Container>> holders;
    std::deque<std::shared_ptr<Image>> stars;
    std::shared_ptr<BitmapFont> font;
    /// Changes at each `prepare` and `clean`, so that a run knows whether its pools are still the ones it left.
    int generation = 0;
};

Pools& pools() {
    static Pools state;
    return state;
}

void disposeAll(Pools& state) {
    for (auto& holder : state.holders) holder->dispose();
    for (auto& star : state.stars) star->dispose();
    state.holders.clear();
    state.stars.clear();
    state.font = nullptr;
}

}  // namespace

void XpAnimation::prepare(const TextureAtlas& atlas, std::shared_ptr<BitmapFont> font) {
    Pools& state = pools();
    disposeAll(state);
    ++state.generation;
    state.font = std::move(font);
    for (int i = 0; i < RUNS; ++i) state.holders.push_back(std::make_shared<Container>());
    for (int i = 0; i < RUNS * STARS_PER_RUN; ++i) state.stars.push_back(std::make_shared<Image>(atlas.texture("star")));
}

void XpAnimation::clean() {
    Pools& state = pools();
    disposeAll(state);
    ++state.generation;
}

std::size_t XpAnimation::holdersFree() { return pools().holders.size(); }

std::string XpAnimation::labelText(int xpValue) { return "+" + (xpValue > 0 ? std::to_string(xpValue) + " " : "") + "XP"; }

void XpAnimation::create(FrameClock& clock, const std::shared_ptr<Container>& parent, Point startPoint, float sf, int xpValue) {
    Pools& state = pools();
    if (!parent || state.holders.empty() || state.stars.size() < STARS_PER_RUN || !state.font) return;

    // A font's own size is already in stage pixels at this screen's scale (it was baked for the density and read
    // through the asset scale), so scaling it by `sf` again doubled the label on a large tablet and pushed it off
    // the screen's edge.
    auto label = std::make_shared<BitmapFontTextField>(100, 100, labelText(xpValue), state.font, state.font->size() * FONT_SHARE,
                                                       0xFFFFFF);
    label->setAutoSize(TextAutoSize::Both);
    auto holder = state.holders.front();
    state.holders.pop_front();
    std::array<std::shared_ptr<Image>, STARS_PER_RUN> stars;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i] = state.stars.front();
        state.stars.pop_front();
        Image& star = *stars[i];
        star.setPivot(star.texture() ? star.texture()->width() / 2 : 0, star.texture() ? star.texture()->height() / 2 : 0);
        star.setAlpha(0);
        star.setRotation(0);
        star.setPosition(STARS[i].x * sf, STARS[i].y * sf);
        star.setScale(STARS[i].scale);
        holder->addChild(stars[i]);
    }
    holder->addChild(label);
    holder->setPosition(startPoint.x, startPoint.y);
    holder->setAlpha(1);
    parent->addChild(holder);

    const int generation = state.generation;
    auto end = [&clock, holder, stars, label, generation] {
        for (const auto& star : stars) {
            clock.removeByTarget(star.get());
            star->removeFromParent();
        }
        label->removeFromParent(true);
        holder->removeFromParent();
        Pools& now = pools();
        if (now.generation != generation) {
            // The pools this run came from have gone: nothing to give back to.
            for (const auto& star : stars) star->dispose();
            holder->dispose();
            return;
        }
        for (const auto& star : stars) now.stars.push_back(star);
        now.holders.push_back(holder);
    };
    clock.tween(*holder, RUN_TIME, Easing::EASE_OUT).to(props::Y, startPoint.y - RISE * sf);
    // Fully shown until three quarters of a second, gone at one.
    clock.tween(*holder, HOLDER_SHOWN)
        .to(props::ALPHA, 1)
        .then(HOLDER_FADE)
        .to(props::ALPHA, 0)
        .delay(HOLDER_WAIT)
        .onComplete(*holder, std::move(end));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Image& star = *stars[i];
        clock.tween(star, RUN_TIME).to(props::ROTATION, std::numbers::pi);
        clock.tween(star, STAR_FADE)
            .to(props::ALPHA, 1)
            .delay(STARS[i].delay)
            .then(STAR_FADE)
            .to(props::ALPHA, 0)
            .delay(STAR_WAIT);
    }
}

}  // namespace rez
