#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class Container;
class FrameClock;
class Image;
class Random;
class Texture;

/// A stream of small pictures (coins, stars, sparks) that leave start points one after another and fly along
/// a bent path to end points; when the last one has landed, "stream animation completed" is raised on the
/// container they were drawn in. Used through `create` and `remove`; every stream lives until it ends.
class StreamAnimation final : public Owner, public std::enable_shared_from_this<StreamAnimation> {
public:
    /// Points in the container's space, shared with the caller: they are read each time a particle is due.
    using Points = std::shared_ptr<std::vector<Point>>;

    /// The least number of particles a stream sends.
    static constexpr int PARTICLE_MIN_QTY = 5;

    /// Starts a stream of `qty` particles (at least five), one every `frequency` seconds, each flying `time`
    /// seconds. Without points or particles the completion is raised before it returns. `onComplete` runs at
    /// the first completion that reaches the container afterwards, whichever stream raised it.
    static void create(FrameClock& clock, Random& random, std::shared_ptr<Texture> texture,
                       const std::shared_ptr<Container>& parent, Points pointsFrom, Points pointsTo, double time, int qty,
                       double frequency, std::function<void()> onComplete = {});
    /// Stops every running stream at once, raising nothing.
    static void remove();
    /// Stops, raising nothing, the streams drawn in `parent`: for a view that goes while its own streams still run,
    /// leaving the streams of other views alone.
    static void removeIn(const Container& parent);
    /// The streams running, oldest first.
    static std::size_t running();

    StreamAnimation(FrameClock& clock, Random& random, std::shared_ptr<Texture> texture, const std::shared_ptr<Container>& parent,
                    Points pointsFrom, Points pointsTo, double time, int count);

    std::shared_ptr<Container> parent() const { return _parent.lock(); }
    const std::vector<std::shared_ptr<Image>>& particles() const { return _particles; }
    const ClockHandle& streamUpdater() const { return _streamUpdater; }

private:
    void start(double frequency);
    void addParticle();
    void landed(const std::shared_ptr<Image>& particle);
    /// Gives up on the stream: no more particles, one completion for whoever waits.
    void giveUp();
    void stop();
    void forget();
    std::shared_ptr<Container> liveParent() const;

    FrameClock& _clock;
    Random& _random;
    std::shared_ptr<Texture> _texture;
    std::weak_ptr<Container> _parent;
    Points _pointsFrom;
    Points _pointsTo;
    double _time;
    int _remaining;
    bool _ended = false;
    std::vector<std::shared_ptr<Image>> _particles;
    ClockHandle _streamUpdater;
};

}  // namespace rez
