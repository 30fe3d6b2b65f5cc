/*
 * Builds a small item icon from two pictures of the item's atlas and switches between them by
 * visibility. The pictures are made in postConstruct(), where the item's lock decides which one
 * shows first. Before that, or when the collected picture can't be found, switching does nothing.
 */
#include "app/views/common/collections/CollectionIconSmall.hpp"

#include "app/models/vo/CollectionItem.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

CollectionIconSmall::CollectionIconSmall(std::string viewToken, std::shared_ptr<const CollectionItem> item, bool isReward)
    : AbstractWidget(std::move(viewToken)),
      _item(std::move(item)),
      _isReward(isReward),
      _log(Logging::getLogger<CollectionIconSmall>()) {}

CollectionIconSmall::~CollectionIconSmall() = default;

void CollectionIconSmall::postConstruct() {
    AbstractWidget::postConstruct();
    if (!_item) {
        _log->error("_collectionItem is NULL");
        return;
    }
    const std::string atlasName = _item->smallAtlas();
    const auto atlas = _assetManager->getTextureAtlas(atlasName);
    auto on = atlas ? atlas->find(_item->imageToken() + std::string(ON)) : nullptr;
    if (!on) {
        _log->error("Wrong collection icon image token for icon id {}  imageToken {}   atlasName {}", _item->id(),
                    _item->imageToken(), atlasName);
        return;
    }
    if (!_isReward) {
        // This picture is optional: without it the icon shows nothing while not collected. It is
        // added before the collected one, so it lies beneath.
        if (auto off = atlas->find(_item->imageToken() + std::string(OFF))) {
            _off = centredPicture(std::move(off));
            addChild(_off);
        }
    }
    _on = centredPicture(std::move(on));
    addChild(_on);
    if (_isReward) {
        // Set directly, because setEnabled() ignores the reward form.
        _enabled = true;
    } else {
        setEnabled(!_item->isLocked());
    }
}

void CollectionIconSmall::preDestroy() {
    // Ends a running fade before the pictures are released.
    if (_juggler) _juggler->remove(_hiding);
    _on.reset();
    _off.reset();
    AbstractWidget::preDestroy();
}

void CollectionIconSmall::setEnabled(bool value) {
    if (_isReward || !_on) return;
    _enabled = value;
    _on->setVisible(value);
    if (_off) _off->setVisible(!value);
}

void CollectionIconSmall::hideWithAnimation() {
    if (!_juggler) return;
    // A repeated call drops the running fade and starts a new one, so that two don't drive the
    // same alpha.
    _juggler->remove(_hiding);
    _hiding = _juggler->tween(*this, HIDE_TIME).to(props::ALPHA, 0).onComplete(*this, [this] { removeFromParent(); });
}

}  // namespace rez
