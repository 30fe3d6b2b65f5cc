#pragma once

#include <memory>
#include <string>

#include "app/views/common/rewards/InventoryItemView.hpp"

namespace rez {

class ParticleSystem;
class Quad;
class Random;
class UpdatableTextField;

/// What an award gives, as a tile: coins as their picture with the amount written over its foot, XP as the
/// amount followed by " XP", any other item class as its picture with a count badge when more than one.
class RewardForCollectionItem : public InventoryItemView {
public:
    /// The picture's box, in design pixels.
    static constexpr double ICON_WIDTH = 200;
    static constexpr double ICON_HEIGHT = 200;

    /// `pictureName` is the uploaded-image id of the picture; `classId` is "coins", "xp" or an item class.
    RewardForCollectionItem(std::string viewToken, std::string pictureName, std::string classId, int amount);
    ~RewardForCollectionItem() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The written amount, coins or XP; none for other classes or before a coin picture has arrived.
    const std::shared_ptr<UpdatableTextField>& amountText() const { return _amountText; }
    /// The soft bubbles behind everything and the sparkles on top, once the tile is complete.
    const std::shared_ptr<ParticleSystem>& bubbles() const { return _bubbles; }
    const std::shared_ptr<ParticleSystem>& sparkles() const { return _sparkles; }

protected:
    void createIcon() override;
    void remoteImageLoadedEventHandler() override;

private:
    void addBubblesAndSparkles();

    Inject<Random> _random{this};
    std::string _pictureName;
    std::string _classId;
    int _amount;
    std::shared_ptr<UpdatableTextField> _amountText;
    std::shared_ptr<Quad> _touchArea;
    std::shared_ptr<ParticleSystem> _bubbles;
    std::shared_ptr<ParticleSystem> _sparkles;
};

}  // namespace rez
