#include "app/views/common/popups/messagecenter/TindelGiftItem.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

TindelGiftItem::TindelGiftItem(std::string viewToken, double value) : AbstractWidget(std::move(viewToken)), _value(value) {}

TindelGiftItem::~TindelGiftItem() = default;

void TindelGiftItem::postConstruct() {
    AbstractWidget::postConstruct();
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    if (!atlas) return;
    _icon = centredPicture(atlas->texture("energy-particle"));
    _icon->setScale(ICON_SCALE);
    _icon->setTouchable(false);
    addChild(_icon);
    _amount = UpdatableTextField::make<CoinsRewardQuantityText>(viewToken(), _assetManager.get(), "", *_sf, TEXT_SIZE);
    _amount->setTouchable(false);
    addChild(_amount);
    // The amount shows once the row has its message: until then the text is empty.
    place();
}

void TindelGiftItem::preDestroy() {
    _icon.reset();
    _amount.reset();
    AbstractWidget::preDestroy();
}

void TindelGiftItem::update(double value) {
    _value = value;
    if (!_amount) return;
    _amount->setText(std::to_string(truncateToInt(value)));
    place();
}

void TindelGiftItem::place() {
    const double sf = *_sf;
    _amount->setScale(1);
    const auto room = static_cast<float>(TEXT_MAX_WIDTH * sf);
    if (_amount->width() > room && _amount->width() > 0) _amount->setScale(room / _amount->width());
    const float iconLeft = -_icon->width() / 2;
    _amount->setPosition(iconLeft + static_cast<float>(OVERLAP * sf) - _amount->width(), -_amount->height() / 2);
}

}  // namespace rez
