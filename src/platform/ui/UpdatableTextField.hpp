#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/display/Image.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

class DynamicAsset;
class IAssetsManager;

/// A label whose words change while it shows (balances, counters, timers, names): an image that draws its
/// texture again each time its text is set. Each subclass supplies the one drawing of a text in its lettering.
///
/// Made through `make`, which draws the first text once the subclass is complete, so that the drawing may
/// read whatever the subclass's constructor set (a size, a pattern). The picture of a replaced text goes at
/// once, bitmap and texture, so that a label changed every second holds one picture, not one a second.
class UpdatableTextField : public Image {
public:
    template <class Field, class... Args>
    requires std::derived_from<Field, UpdatableTextField>
    static std::shared_ptr<Field> make(Args&&... args) {
        auto field = std::make_shared<Field>(std::forward<Args>(args)...);
        field->redraw();
        return field;
    }

    const std::string& text() const { return _text; }
    /// Draws and shows the new words; the same words again change nothing.
    void setText(std::string text);

    /// The picture follows the text alone: set the text instead.
    void setTexture(std::shared_ptr<Texture> texture) = delete;

protected:
    UpdatableTextField(std::string viewToken, IAssetsManager* assets, std::string text);

    /// Draws one text in the subclass's lettering, through `textureUtil()` or `textsFactory()`.
    virtual std::shared_ptr<Texture> generateTexture(const std::string& text) = 0;

    TextureUtil& textureUtil() { return _textureUtil; }
    TextsFactory& textsFactory() { return _textsFactory; }

private:
    void redraw();
    /// The record of `texture` among the ones just drawn for this label.
    std::shared_ptr<DynamicAsset> recordOf(const std::shared_ptr<Texture>& texture) const;

    std::string _text;
    std::shared_ptr<DynamicAsset> _shown;
    TextureUtil _textureUtil;
    TextsFactory _textsFactory;
};

}  // namespace rez
