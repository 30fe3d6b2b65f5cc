#pragma once

#include <memory>

#include "app/animations/BannerParticles.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class DisplayObject;
class ParticleSystem;
class TextureAtlas;

/// The banner of a streak: a text fades in at the top of the screen in a cloud of halos, glares, stars and
/// streamers, drifts down for two seconds and fades; with an object to follow (the streak counter) it sends
/// forty sparks that pulse it as they land. Banners wait in one queue and show one after another.
///
/// The container's origin is the screen's centre and it is not scaled. The message stays the caller's.
class StreakNotification : public Owner, public std::enable_shared_from_this<StreakNotification> {
public:
    /// Builds a banner for `message` in `parent` and queues it; it shows at once when no banner shows.
    static void create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message,
                       const std::shared_ptr<Container>& parent, const std::shared_ptr<DisplayObject>& objectToFollow);
    /// Ends every banner, the shown one first, showing none of those that wait.
    static void stopAll();
    /// Banners shown or waiting.
    static std::size_t queued();
    static bool tweening();

    StreakNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message, std::shared_ptr<Container> parent,
                       std::shared_ptr<DisplayObject> objectToFollow);
    ~StreakNotification() override;

    const std::shared_ptr<Container>& parent() const { return _parent; }
    const std::shared_ptr<Container>& holder() const { return _holder; }
    const std::shared_ptr<DisplayObject>& message() const { return _message; }
    const ClockHandle& generatedStream() const { return _generatedStream; }
    const std::shared_ptr<ParticleSystem>& halos() const { return _halos; }
    const std::shared_ptr<ParticleSystem>& glares() const { return _glares; }
    const std::shared_ptr<ParticleSystem>& stars() const { return _stars; }
    const std::shared_ptr<ParticleSystem>& serpentine() const { return _serpentine; }

protected:
    /// Builds the holder and its emitters, which start at once, shown or not.
    void build();
    /// Queues the banner, showing it when nothing shows.
    static void enqueue(const std::shared_ptr<StreakNotification>& banner);
    /// Shows the banner: in view, its fades and drift, and the sparks.
    virtual void addTween();

    BannerContext _context;
    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<Container> _holder;
    std::shared_ptr<DisplayObject> _message;
    float _messageWidth = 0;
    float _messageHeight = 0;

private:
    void removeTween(bool needToStartNext = true);
    void sendSparks();
    void sendSpark(DisplayObject& followed);

    std::shared_ptr<Container> _parent;
    std::weak_ptr<DisplayObject> _objectToFollow;
    bool _follows = false;
    std::shared_ptr<ParticleSystem> _halos;
    std::shared_ptr<ParticleSystem> _glares;
    std::shared_ptr<ParticleSystem> _stars;
    std::shared_ptr<ParticleSystem> _serpentine;
    ClockHandle _generatedStream;
};

}  // namespace rez
