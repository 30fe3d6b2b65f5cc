#include "app/views/common/popups/messagecenter/CoinsGiftItem.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

CoinsGiftItem::CoinsGiftItem(std::string viewToken, double value) : AbstractWidget(std::move(viewToken)), _value(value) {}

CoinsGiftItem::~CoinsGiftItem() = default;

void CoinsGiftItem::postConstruct() {
    AbstractWidget::postConstruct();
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    if (!atlas) return;
    _icon = centredPicture(atlas->texture("coins-pack"));
    _icon->setScale(ICON_SCALE);
    _icon->setY(-static_cast<float>(ICON_ABOVE_MIDDLE * *_sf));
    _icon->setTouchable(false);
    addChild(_icon);
    _amount = UpdatableTextField::make<CoinsRewardQuantityText>(viewToken(), _assetManager.get(), "", *_sf, TEXT_SIZE);
    _amount->setTouchable(false);
    addChild(_amount);
    // The amount shows once the row has its message: until then the text is empty.
    place();
}

void CoinsGiftItem::preDestroy() {
    _icon.reset();
    _amount.reset();
    AbstractWidget::preDestroy();
}

void CoinsGiftItem::update(double value) {
    _value = value;
    if (!_amount) return;
    _amount->setText(std::to_string(truncateToInt(value)));
    place();
}

void CoinsGiftItem::place() {
    // A long amount is drawn smaller, never cut: no wider than the stack.
    _amount->setScale(1);
    const float room = _icon->width();
    if (_amount->width() > room && _amount->width() > 0) _amount->setScale(room / _amount->width());
    _amount->setPosition(-_amount->width() / 2, static_cast<float>(TEXT_FOOT_BELOW_MIDDLE * *_sf) - _amount->height());
}

}  // namespace rez
