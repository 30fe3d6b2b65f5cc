#include "app/animations/CollectedNotification.hpp"

#include "engine/display/Container.hpp"

namespace rez {

namespace {

/// Design pixels between the text and the tile.
constexpr float GAP = 50;

}  // namespace

void CollectedNotification::create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message,
                                   std::shared_ptr<DisplayObject> rewardIcon, const std::shared_ptr<Container>& parent,
                                   const std::shared_ptr<DisplayObject>& objectToFollow) {
    // The tile is known before the build, which shows the banner at once when the queue is empty.
    auto banner = std::make_shared<CollectedNotification>(context, message, std::move(rewardIcon), parent, objectToFollow);
    banner->build();
    enqueue(banner);
}

CollectedNotification::CollectedNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message,
                                             std::shared_ptr<DisplayObject> rewardIcon, std::shared_ptr<Container> parent,
                                             std::shared_ptr<DisplayObject> objectToFollow)
    : StreakNotification(context, std::move(message), std::move(parent), std::move(objectToFollow)),
      _rewardIcon(std::move(rewardIcon)) {}

void CollectedNotification::addTween() {
    StreakNotification::addTween();
    if (!_rewardIcon) return;
    _holder->addChild(_rewardIcon);
    const Rect own = _rewardIcon->bounds(_rewardIcon.get());
    _rewardIcon->setPivot(own.x + own.width / 2, own.y + own.height / 2);
    const Rect text = _message ? _message->bounds(_holder.get()) : Rect{};
    _rewardIcon->setPosition(text.x + text.width + GAP * _context.sf, _messageHeight * 0.5f);
    _holder->setX(_holder->x() - (GAP * _context.sf + _rewardIcon->width()) * 0.25f);
}

}  // namespace rez
