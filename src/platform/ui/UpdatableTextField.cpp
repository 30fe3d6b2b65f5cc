#include "platform/ui/UpdatableTextField.hpp"

#include "engine/display/Texture.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez {

UpdatableTextField::UpdatableTextField(std::string viewToken, IAssetsManager* assets, std::string text)
    : Image(nullptr), _text(std::move(text)), _textureUtil(viewToken, assets), _textsFactory(viewToken, assets) {}

void UpdatableTextField::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    redraw();
}

void UpdatableTextField::redraw() {
    // The old picture goes before the new one is drawn, its pixels with it: the view's list keeps only
    // the emptied record.
    if (_shown) _shown->dispose();
    _shown.reset();
    if (const auto& old = texture()) old->release();

    auto fresh = generateTexture(_text);
    _shown = recordOf(fresh);
    Image::setTexture(std::move(fresh));
    setSmoothing(true);
    readjustSize();
}

std::shared_ptr<DynamicAsset> UpdatableTextField::recordOf(const std::shared_ptr<Texture>& texture) const {
    for (const TextureUtil* util : {&_textureUtil, &_textsFactory.textureUtil()}) {
        const auto& record = util->lastAsset();
        if (record && record->texture() == texture) return record;
    }
    return nullptr;
}

}  // namespace rez
