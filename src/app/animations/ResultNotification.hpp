#pragma once

#include <memory>
#include <vector>

#include "app/animations/BannerParticles.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class Container;
class DisplayObject;
class ParticleSystem;

/// The result banner of the end-of-match scenes: the text fades in at the centre with halos, glares and stars
/// around it, glides up a little, then moves up to 30 % of the screen above the centre and shrinks to 0.9.
/// One banner is current at a time, so that the scene can skip its movement and remove it later.
class ResultNotification : public Owner, public std::enable_shared_from_this<ResultNotification> {
public:
    /// Builds and shows a banner of `message` in `parent` (whose origin is the screen's centre) and makes it the
    /// current one; one that was current stays where it is. Every time of its tweens is multiplied by `timeMultiplier`.
    static std::shared_ptr<ResultNotification> create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message,
                                                      const std::shared_ptr<Container>& parent, bool withParticles = false,
                                                      double timeMultiplier = 1);
    /// The current banner, or none.
    static const std::shared_ptr<ResultNotification>& notification();

    ResultNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message, std::shared_ptr<Container> parent,
                       bool withParticles, double timeMultiplier);
    virtual ~ResultNotification();

    /// Puts the banner at its end place at once; its alpha stays where the fade-in brought it.
    void removeTween();
    /// Takes the banner away for good, with the message's texture, and forgets it as the current one.
    void remove();

    const std::shared_ptr<Container>& holder() const { return _holder; }
    /// The halos, glares and stars, when made with particles.
    const std::vector<std::shared_ptr<ParticleSystem>>& emitters() const { return _emitters; }

protected:
    void build();
    /// Shows the banner.
    virtual void addTween();

    BannerContext _context;
    std::shared_ptr<Container> _parent;
    std::shared_ptr<Container> _holder;

private:
    std::shared_ptr<DisplayObject> _message;
    bool _withParticles;
    double _timeMultiplier;
    std::vector<std::shared_ptr<ParticleSystem>> _emitters;
};

/// The result banner of popups that close themselves: shown at once, standing still, gone with its popup.
class TutorialResultNotification final : public ResultNotification {
public:
    static std::shared_ptr<TutorialResultNotification> create(const BannerContext& context,
                                                              const std::shared_ptr<DisplayObject>& message,
                                                              const std::shared_ptr<Container>& parent,
                                                              bool withParticles = false);
    using ResultNotification::ResultNotification;

protected:
    void addTween() override;
};

}  // namespace rez
