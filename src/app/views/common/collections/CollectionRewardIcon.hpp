#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Event.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class CollectionItem;
class ILogger;
class Image;
class ParticleSystem;
class Random;

/// A collectible item's big tile: its picture on the reward backing, and in the result form the two lines
/// that tell the player what was won. The picture alone can fly away into the item's slot in the album.
class CollectionRewardIcon : public AbstractWidget {
public:
    /// Raised on the tile, bubbling, when the picture's flight has ended.
    static constexpr Event<NoPayload> ICON_ANIMATION_FINISHED{"icon_animation_finished"};
    static constexpr std::string_view BIG = "_big";
    static constexpr float PICTURE_SCALE = 0.5f;

    CollectionRewardIcon(std::string viewToken, std::shared_ptr<const CollectionItem> item, bool isEndGameSequence = false);
    ~CollectionRewardIcon() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Flies the picture to a point of the stage: it swells, travels there, then shrinks away and the
    /// end of the flight is raised. A tile without its picture does nothing.
    void moveIconToGlobalPoint(Point point);
    /// Stops the flight and hides the picture, raising nothing.
    void skipAnimation();
    /// Fades the whole tile in over half a second, the first time only.
    void showWithAnimation();

    const std::shared_ptr<const CollectionItem>& collectionItem() const { return _item; }
    /// The flying picture; none when the tile could not be built.
    const std::shared_ptr<Image>& picture() const { return _picture; }
    /// The sparkles over the caption of the result form; none otherwise.
    const std::shared_ptr<ParticleSystem>& sparkles() const { return _sparkles; }

private:
    void addCaption();

    Inject<Random> _random{this};
    std::shared_ptr<const CollectionItem> _item;
    bool _isEndGameSequence;
    bool _shown = false;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Image> _picture;
    std::shared_ptr<ParticleSystem> _sparkles;
    ClockHandle _fadeIn;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez
