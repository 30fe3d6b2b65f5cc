#pragma once

#include <memory>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class Image;
class LocationData;
class ParticleSystem;
class Random;

/// The cup of a tournament location above the plate that shows its prize: on the final's room of the bracket and
/// in the scene of a won tournament. The icon's origin is the cup's middle. It shows the location that the match
/// context held when it was built; a later change of location does not redraw it.
class TournamentCupIcon : public AbstractWidget {
public:
    /// The cup shown when the location has none of its own.
    static constexpr std::string_view DEFAULT_CUP = "cup-award-greek";

    /// Without `withBackground` the plate's picture is left out, though its size still lays out the prize.
    explicit TournamentCupIcon(std::string viewToken, bool withBackground = true);
    ~TournamentCupIcon() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Starts the halos around the cup, once.
    void addBubblesAnimation();

    const std::shared_ptr<Image>& cupIcon() const { return _cupIcon; }
    const std::shared_ptr<Container>& prizeHolder() const { return _prizeHolder; }
    const std::shared_ptr<Container>& textHolder() const { return _textHolder; }
    const std::shared_ptr<Image>& plate() const { return _plate; }
    const std::shared_ptr<Image>& coin() const { return _coin; }
    const std::shared_ptr<Image>& prizeFigure() const { return _prizeFigure; }
    const std::shared_ptr<ParticleSystem>& halos() const { return _halos; }

private:
    void buildPrize();
    /// In design pixels times the scale factor.
    float px(double designPixels) const;

    Bound<std::shared_ptr<LocationData>> _location;
    Inject<Random> _random;
    std::shared_ptr<LocationData> _selectedLocation;
    bool _withBackground;
    std::shared_ptr<Image> _cupIcon;
    std::shared_ptr<Container> _prizeHolder;
    std::shared_ptr<Container> _textHolder;
    std::shared_ptr<Image> _plate;
    std::shared_ptr<Image> _coin;
    std::shared_ptr<Image> _prizeFigure;
    std::shared_ptr<ParticleSystem> _halos;
};

}  // namespace rez
