/*
 * Adds the picture of a won item to the queued streak banner. create() builds the banner and hands
 * it to the inherited queue; the addTween() override runs when the banner's turn comes, lets the
 * base class show the text, then lays the tile out beside it.
 */
#include "app/animations/CollectedNotification.hpp"

#include "app/views/common/collections/CollectionRewardIcon.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

/// Design pixels between the text and the tile.
constexpr float GAP = 50;

}  // namespace

void CollectedNotification::create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message,
                                   std::string viewToken, std::shared_ptr<const CollectionItem> rewardItem,
                                   const std::shared_ptr<Container>& parent,
                                   const std::shared_ptr<DisplayObject>& objectToFollow) {
    // The item is known before the build, which shows the banner at once when the queue is empty.
    auto banner = std::make_shared<CollectedNotification>(context, message, std::move(viewToken), std::move(rewardItem), parent,
                                                          objectToFollow);
    banner->build();
    enqueue(banner);
}

CollectedNotification::CollectedNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message,
                                             std::string viewToken, std::shared_ptr<const CollectionItem> rewardItem,
                                             std::shared_ptr<Container> parent, std::shared_ptr<DisplayObject> objectToFollow)
    : StreakNotification(context, std::move(message), std::move(parent), std::move(objectToFollow)),
      _viewToken(std::move(viewToken)),
      _rewardItem(std::move(rewardItem)) {}

void CollectedNotification::addTween() {
    StreakNotification::addTween();
    // Without an item this stays a plain streak banner and rewardIcon() stays null.
    if (!_rewardItem) return;
    _rewardIcon = std::make_shared<CollectionRewardIcon>(_viewToken, _rewardItem);
    _holder->addChild(_rewardIcon);
    // The tile builds its picture on entering the display tree, so it is measured after
    // addChild().
    const Rect own = _rewardIcon->bounds(_rewardIcon.get());
    _rewardIcon->setPivot(own.x + own.width / 2, own.y + own.height / 2);
    const Rect text = _message ? _message->bounds(_holder.get()) : Rect{};
    // The pivot is the tile's centre, so the centre is what is placed here: for text ending at x =
    // 200 and sf 1 it lies at x = 250.
    _rewardIcon->setPosition(text.x + text.width + GAP * _context.sf, _messageHeight * 0.5f);
    // Moves the banner left by a quarter of the added width: a gap of 50 and a tile 100 wide give
    // 37.5. The base tweens change alpha and Y, so they leave this shift alone.
    _holder->setX(_holder->x() - (GAP * _context.sf + _rewardIcon->width()) * 0.25f);
}

}  // namespace rez
