/*
 * Builds the gift's picture and its amount text, and leaves to place(), which the subclass
 * supplies, where the amount stands.
 */
#include "app/views/common/popups/messagecenter/GiftItem.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

GiftItem::GiftItem(std::string viewToken, double value, Picture picture)
    : AbstractWidget(std::move(viewToken)), _value(value), _picture(picture) {}

GiftItem::~GiftItem() = default;

void GiftItem::postConstruct() {
    AbstractWidget::postConstruct();
    const auto atlas = _assetManager->getTextureAtlas(_picture.atlas);
    // Without the atlas the item stays empty, and update() only stores its value.
    if (!atlas) return;
    _icon = centredPicture(atlas->texture(_picture.region));
    _icon->setScale(_picture.scale);
    // The y axis points down, so raising is negative: a raise of 10 at a scale factor of 2 gives
    // -20.
    _icon->setY(-static_cast<float>(_picture.raise * *_sf));
    _icon->setTouchable(false);
    addChild(_icon);
    _amount = UpdatableTextField::make<CoinsRewardQuantityText>(viewToken(), _assetManager.get(), "", *_sf, TEXT_SIZE);
    _amount->setTouchable(false);
    addChild(_amount);
    // The amount shows once the row has its message: until then the text is empty.
    place();
}

void GiftItem::preDestroy() {
    _icon.reset();
    _amount.reset();
    AbstractWidget::preDestroy();
}

void GiftItem::update(double value) {
    _value = value;
    // There is no text before postConstruct() or after preDestroy().
    if (!_amount) return;
    _amount->setText(std::to_string(truncateToInt(value)));
    // A new amount can change the text's width, so it is placed again.
    place();
}

}  // namespace rez
