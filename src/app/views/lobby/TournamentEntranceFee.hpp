#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/Tween.hpp"

namespace rez {

class Image;
class LocationData;
class Quad;
class TextureAtlas;

/// The line under the tournament lobby's play button: a coin and "Entrance Fee: " with the centred location's fee.
/// A label is drawn once for each location; a change of location cross-fades from one to the next.
class TournamentEntranceFee : public AbstractWidget {
public:
    static constexpr double FADE_TIME = 0.5;
    // Design pixels: the box the labels are centred in.
    static constexpr double BOX_WIDTH = 350;
    static constexpr double BOX_HEIGHT = 30;
    static constexpr const char* CAPTION = "Entrance Fee: ";

    explicit TournamentEntranceFee(std::string viewToken);
    ~TournamentEntranceFee() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Draws a label for each location, dropping those drawn before; none is shown until `setLocation`.
    void setLocations(const std::vector<std::shared_ptr<LocationData>>& locations);
    /// Shows the location's label: at once the first time, cross-fading afterwards. A location without a label, or
    /// the one shown, changes nothing.
    void setLocation(const std::shared_ptr<LocationData>& location);

    /// The label shown (or fading in), if any.
    std::shared_ptr<Container> currentLabel() const { return _currentLabel; }
    /// The label of a location id, if one was drawn.
    std::shared_ptr<Container> labelOf(int locationId) const;
    bool fading() const;

private:
    void dropLabels();
    std::shared_ptr<Container> makeLabel(const LocationData& location);
    void finishFades();

    std::shared_ptr<Quad> _bg;
    std::optional<std::vector<std::shared_ptr<LocationData>>> _locations;
    std::map<int, std::shared_ptr<Container>> _labels;
    std::shared_ptr<Container> _currentLabel;
    std::shared_ptr<Container> _fadingOut;
    TweenHandle _fadeOutTween;
    TweenHandle _fadeInTween;
    std::shared_ptr<TextureAtlas> _permanentAssets;
    // The picture of each label's text, released with it.
    std::map<int, std::shared_ptr<Image>> _texts;
};

}  // namespace rez
