#include "app/models/intro/IntroNativeSplash.hpp"

#include <optional>
#include <string>

#include "app/models/intro/IntroNativeFactory.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NativeSprite.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"

namespace rez {

IntroNativeSplash::IntroNativeSplash(Container& overlay) : _overlay(overlay) {}

IntroNativeSplash::~IntroNativeSplash() {
    remove();
    if (_picture) _picture->dispose();
}

void IntroNativeSplash::make(const SplashLook& look) {
    const auto draw = [look] {
        const auto caption = look.caption.empty() ? std::nullopt : std::optional<std::string>(look.caption);
        return IntroNativeFactory::getIntro(look.width, look.height, look.progressBar, caption, look.scale)
            ->draw(look.width, look.height);
    };
    // The splash never changes, so it is one picture. A screen of pixels is big and quick to draw, so it is drawn
    // when first shown and again after a lost GPU context, and not kept in memory.
    auto texture = Texture::fromGpu(GpuTexture::madeOnUse(look.width, look.height, draw));
    if (_picture) {
        _picture->setTexture(std::move(texture));
        _picture->readjustSize();
    } else {
        _picture = std::make_shared<Image>(std::move(texture));
    }
}

void IntroNativeSplash::show() {
    if (!_picture || shown()) return;
    _overlay.addChild(_picture);
}

void IntroNativeSplash::remove() {
    if (shown()) _overlay.removeChild(_picture.get());
}

bool IntroNativeSplash::shown() const { return _picture && _picture->parent() == &_overlay; }

}  // namespace rez
