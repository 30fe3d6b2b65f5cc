#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/controls/ScrollList.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class CollectionItem;
class CollectionPage;
class CollectionRewardIcon;
class LocationData;
class Scale3ZoneButton;
class ZoneButton;
struct CollectionPopupOptions;
struct TouchEvent;

/// The collection album: one page a location, paged by swiping or with the arrows. Opened from the lobby it is
/// browsed and closed; after a match in which an item was won it shows that location alone as it was when the match
/// began, rolls up from below, flies the item into its slot, fills its share of a star and offers Continue. A tap
/// anywhere hurries that sequence on. It only shows; its mediator ("CollectionPopupMediator") feeds it.
class CollectionPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;
    using Pages = std::vector<std::shared_ptr<LocationData>>;
    using PageList = ScrollList<std::shared_ptr<LocationData>>;

    // Design pixels, times the scale factor.
    static constexpr int DEFAULT_WIDTH = 620;
    static constexpr int DEFAULT_HEIGHT = 420;
    static constexpr double GAP = 100;
    static constexpr double CONTINUE_WIDTH = 135;
    static constexpr double SCROLL_TIME = 0.5;
    static constexpr double ROLL_UP_TIME = 2;

    explicit CollectionPopup(const SharedPopupOptions& options = nullptr);
    ~CollectionPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Shows the pages. The first time it opens at the page of the location the options name (else at their
    /// position, kept within the pages); later it stays on the page in view.
    void setData(Pages pages);
    /// The close button at the top right corner; it declines the album.
    void setCloseBtn();
    /// Continue, below the frame; it declines the album. Shown once.
    void setContinueBtn();
    /// The won item's tile, at the left of the screen, level with the album's middle.
    void setRewardIcon(std::shared_ptr<const CollectionItem> item);
    /// Rolls the album up to `destination` (its place on the stage's parent), then starts the item's flight.
    void setRollUpAnimation(Point destination);

    /// The options it was queued with, when they are the album's own.
    const CollectionPopupOptions* albumOptions() const;

    std::size_t pageIndex() const { return _index; }
    std::size_t pageCount() const;
    /// The page shown for entry `index`, while it is in view.
    CollectionPage* page(std::size_t index) const;
    const std::shared_ptr<PageList>& list() const { return _list; }
    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }
    const std::shared_ptr<Scale3ZoneButton>& continueBtn() const { return _continueBtn; }
    const std::shared_ptr<ZoneButton>& scrollLeft() const { return _scrollLeft; }
    const std::shared_ptr<ZoneButton>& scrollRight() const { return _scrollRight; }
    const std::shared_ptr<CollectionRewardIcon>& rewardIcon() const { return _rewardIcon; }
    bool isRollingUp() const { return _destanationPoint.has_value(); }
    bool isFlying() const { return _flying; }

private:
    float innerWidth() const;
    float gap() const;
    void buildFrame();
    void buildArrows();
    void updateArrows();
    void onScroll();
    void onScrollComplete();
    void scrollTo(std::size_t page);
    void onStageTouch(const TouchEvent& event);
    void startRewardAnimations();
    void onIconAnimationFinished();
    void landItem();
    /// The page the won item belongs to; none before the pages are shown.
    CollectionPage* rewardPage() const;

    std::size_t _index = 0;
    bool _indexChosen = false;
    std::shared_ptr<PageList> _list;
    std::shared_ptr<TextureAtlas> _permanentAssets;
    std::shared_ptr<CollectionRewardIcon> _rewardIcon;
    std::optional<Point> _destanationPoint;
    ClockHandle _rollUp;
    bool _isSetRewardAnimations = false;
    bool _flying = false;
    std::shared_ptr<ZoneButton> _closeBtn;
    std::shared_ptr<Scale3ZoneButton> _continueBtn;
    std::shared_ptr<ZoneButton> _scrollLeft;
    std::shared_ptr<ZoneButton> _scrollRight;
};

}  // namespace rez
