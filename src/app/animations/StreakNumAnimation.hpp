#pragma once

#include <memory>

#include "app/animations/BannerParticles.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class DisplayObject;
class ParticleSystem;

/// A burst of halos behind an object (a streak figure) that follows it for two seconds. Bursts wait in one
/// queue and show one after another.
class StreakNumAnimation final : public Owner, public std::enable_shared_from_this<StreakNumAnimation> {
public:
    /// Builds a burst behind `objectToFollow`, a child of `parent`, and queues it; it shows at once when none shows.
    static void create(const BannerContext& context, const std::shared_ptr<Container>& parent,
                       const std::shared_ptr<DisplayObject>& objectToFollow);
    /// Ends every burst, shown or waiting.
    static void remove();
    static std::size_t queued();

    StreakNumAnimation(const BannerContext& context, std::shared_ptr<Container> parent,
                       std::shared_ptr<DisplayObject> objectToFollow);

    const std::shared_ptr<ParticleSystem>& emitter() const { return _emitter; }

private:
    void build();
    void show();
    void follow();
    static void endHead(bool startNext);

    BannerContext _context;
    std::shared_ptr<Container> _parent;
    std::weak_ptr<DisplayObject> _objectToFollow;
    std::shared_ptr<ParticleSystem> _emitter;
    ClockHandle _follow;
    ClockHandle _end;
};

}  // namespace rez
