#pragma once

#include <memory>

#include "app/views/common/tutorial/AbstractTutorial.hpp"
#include "engine/controls/ScrollList.hpp"

namespace rez {

class LocationData;
class LocationIconDataVO;
class Scale3ZoneButton;
class TextureAtlas;

/// The last step of the first-time road, over the one-against-one lobby: it dims the lobby and shows, over the
/// dim, a copy of the lobby's carousel with the first live location in its middle slot, a PLAY button where the
/// lobby's own stands, and the step's message. Its mediator hands it the location and starts the match on a
/// press; any touch that ends completes the step.
///
/// The copy is laid out by the lobby's own rules, so that it covers the lobby's carousel and PLAY button exactly
/// on every screen shape.
class PlayButtonTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;
    using Carousel = ScrollList<std::shared_ptr<LocationIconDataVO>>;

    // The lobby's own numbers: the item size and gap before the first fill in screen pixels, the rest in design pixels.
    static constexpr double DEFAULT_ITEM_WIDTH = 280;
    static constexpr double DEFAULT_ITEM_HEIGHT = 250;
    static constexpr double DEFAULT_GAP = 50;
    static constexpr double FILLED_GAP = 10;
    static constexpr double TITLE_ROOM = 8;
    static constexpr double CAROUSEL_LIFT = 85;
    static constexpr int PLAY_WIDTH = 137;
    static constexpr double PLAY_FONT_SIZE = 24;
    static constexpr double MESSAGE_WIDTH = 200;
    /// The screen shape, width over height, at which the lobby is laid out at its natural size.
    static constexpr double NATURAL_RATIO = 1.8;
    /// How long after the fill the carousel and the message appear, in seconds.
    static constexpr double SHOW_DELAY = 0.1;

    explicit PlayButtonTutorial(const SharedPopupOptions& options);
    ~PlayButtonTutorial() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Fills the carousel with `location` in its middle slot; a later call fills it afresh.
    void createLocationIcon(const std::shared_ptr<LocationData>& location);

    const std::shared_ptr<Carousel>& list() const { return _list; }
    const std::shared_ptr<Scale3ZoneButton>& playBtn() const { return _playBtn; }
    /// The screen's shape against the natural one, and the carousel's scale that follows from it.
    double ratio() const { return _ratio; }
    double scale() const { return _scale; }

private:
    void createCarousel();
    void createPlayButton();
    void showFilled();

    std::shared_ptr<TextureAtlas> _permanentAtlas;
    std::shared_ptr<Carousel> _list;
    std::shared_ptr<Scale3ZoneButton> _playBtn;
    double _itemWidth = DEFAULT_ITEM_WIDTH;
    double _itemHeight = DEFAULT_ITEM_HEIGHT;
    double _gap = DEFAULT_GAP;
    double _fullItemWidth = DEFAULT_ITEM_WIDTH + DEFAULT_GAP;
    double _fullItemHeight = DEFAULT_ITEM_HEIGHT;
    double _ratio = 1;
    double _scale = 1;
    ClockHandle _pendingShow;
};

}  // namespace rez
