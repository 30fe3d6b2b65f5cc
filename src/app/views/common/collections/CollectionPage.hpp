#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/controls/ItemRenderer.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class CollectionIconSmall;
class CollectionStarsHolder;
class FrameClock;
class IAssetsManager;
class Image;
class LocationData;
class Quad;
class Random;
class TextureAtlas;

/// One page of the collection album: a location's title, its row of progress stars and the grid of its items in
/// album order, each in its collected or its not-collected look. The page is one touch target, so that a swipe
/// anywhere on it pages the album.
class CollectionPage : public ItemRenderer<std::shared_ptr<LocationData>> {
public:
    static constexpr int DEFAULT_ROWS = 3;
    static constexpr int DEFAULT_COLS = 8;
    /// The most items a page has room for.
    static constexpr std::size_t SLOTS = static_cast<std::size_t>(DEFAULT_ROWS * DEFAULT_COLS);
    // Design pixels, and shares of the page's height.
    static constexpr double ICON_X = 35;
    static constexpr double GRID_TOP = 0.37;
    static constexpr double STARS_Y = 0.21;
    static constexpr double TITLE_TOP = 0.01;
    // The stream of stars from a newly won item's slot to the star it fills.
    static constexpr int STAR_PARTICLES = 10;
    static constexpr double STAR_INTERVAL = 0.05;
    static constexpr double STAR_FLIGHT = 0.75;

    /// Sizes in stage pixels: the page's own, and the height of the grid's panel.
    CollectionPage(std::string viewToken, double pageWidth, double pageHeight, double gridHeight);
    ~CollectionPage() override;

    void postConstruct() override;
    void preDestroy() override;

    void setData(const std::shared_ptr<LocationData>& item, std::size_t index) override;
    void clearData() override;
    /// Rebuilds the page for a location, or empties it for none.
    void setLocation(std::shared_ptr<LocationData> location);
    const std::shared_ptr<LocationData>& location() const { return _location; }

    float width() const override { return static_cast<float>(_pageWidth); }
    float height() const override { return static_cast<float>(_pageHeight); }

    /// Shows an item's slot collected or not; nothing when the page has no slot for it.
    void setIconEnabled(const std::string& itemId, bool enabled);
    /// The slot of an item, or none: items beyond the grid have none.
    std::shared_ptr<CollectionIconSmall> getIconById(const std::string& itemId) const;
    const std::shared_ptr<CollectionStarsHolder>& starsHolder() const { return _starsHolder; }
    const std::shared_ptr<Image>& title() const { return _title; }
    std::size_t slotCount() const { return _icons.size(); }

    /// The share of the stars that a newly won item adds: the star it falls in fills up to its new level and a
    /// stream of stars flies to it from the item's slot. The page shows the collection as it was before the win.
    /// False when nothing animates (no slot for the item, or every star full already), so no end will be raised.
    bool setStarsStreamAnimation(const std::string& itemId);

private:
    void build();
    void clear();

    Inject<FrameClock> _juggler;
    Inject<IAssetsManager> _assetManager;
    Inject<Random> _random;
    Bound<double> _sf;

    std::string _viewToken;
    double _pageWidth;
    double _pageHeight;
    double _gridHeight;
    std::shared_ptr<LocationData> _location;
    std::shared_ptr<TextureAtlas> _permanentAssets;
    std::shared_ptr<Quad> _touchArea;
    std::shared_ptr<Image> _title;
    std::shared_ptr<CollectionStarsHolder> _starsHolder;
    std::map<std::string, std::shared_ptr<CollectionIconSmall>, std::less<>> _icons;
};

}  // namespace rez
