#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/tutorial/ITutorialView.hpp"
#include "app/views/common/tutorial/TutorialHole.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class AnimatedArrow;
class AppController;
class Container;
class GameScreenView;
class MatchManager;
class PracticeModel;
class Texture;
class TutorialController;
class TutorialDialogBox;
struct TouchEvent;
struct TutorialPopupOptions;

/// The base of every tutorial step's popup on the tutorial layer. It gives a step three layers (a background for
/// dims, arrows above it, the message above both), the message box, bobbing arrows, a plain dim and one with holes
/// cut around what the step speaks of, the places of the table's buttons, and the report that the step is done.
///
/// The queue places the view while it is still empty, so its origin is the middle of the screen; everything a step
/// places is in that frame, x to the right and y down, in pixels. By default the first touch that ends anywhere
/// completes the step. A step only reports: its queue takes it away, and stops hearing it as the fade begins.
class AbstractTutorial : public AbstractPopup, public ITutorialView {
public:
    /// The base of the steps' classes.
    static const ClassDescriptor CLASS;

    /// Where an arrow stands (view frame) and where it points: 0 up, pi down, pi/2 right.
    struct ArrowPlace {
        float x = 0;
        float y = 0;
        float rotation = 0;
    };

    /// The wrap width of a message, in design pixels, where a step names none.
    static constexpr double DIALOG_WIDTH = 260;
    static constexpr double DIALOG_FONT_SIZE = 24;
    /// Alpha of the dims.
    static constexpr float DIM_ALPHA = 0.5f;
    /// The key under which the holes' masks are kept with the view's run-time textures.
    static constexpr std::string_view HOLES_KEY = "tutorial card holes";

    ~AbstractTutorial() override;

    /// Builds the layers and starts hearing touches; steps call it first, then build their content.
    void postConstruct() override;
    void preDestroy() override;

    /// Reports the step done: "popup confirmed", bubbling, with the next step to show at once, if any.
    void notifyTutorialComplete() override;

    // What a step shows, for those who look at it.
    const std::shared_ptr<TutorialDialogBox>& dialogBox() const { return _dialogBox; }
    const std::vector<std::shared_ptr<AnimatedArrow>>& arrows() const { return _arrows; }
    /// The dim with holes; none before `addMask`.
    const std::shared_ptr<Container>& maskBkg() const { return _maskBkg; }
    const std::shared_ptr<Container>& backgroundLayer() const { return _backgroundLayer; }
    const std::optional<std::string>& nextTutorialKey() const { return _nextTutorialKey; }

protected:
    AbstractTutorial(const PopupClass& popupClass, SharedPopupOptions options);

    /// By default a touch that ends anywhere completes the step, once.
    virtual void onTouch(const TouchEvent& event);
    /// Hears every touch on the stage; called once as the view is built.
    virtual void setEventMap();

    /// A message box centred on the whole-pixel point (x, y), wrapped at `fieldWidth` design pixels; it becomes the
    /// current box, and one shown before stays.
    std::shared_ptr<TutorialDialogBox> addDialogBox(std::string_view message, double x, double y,
                                                    double fieldWidth = DIALOG_WIDTH);
    void removeDialogBox();
    std::shared_ptr<AnimatedArrow> addArrow(Point point, float rotation);
    /// Moves the first arrows to these places, adds arrows for more, takes surplus ones away from the end.
    void setArrows(const std::vector<ArrowPlace>& places);
    /// A half-black cover over the whole screen, which takes every touch from the table beneath.
    void addTransparentBlackBkg();
    /// A half-black cover over the whole screen with these holes cut into it. Holes come left to right and their
    /// boxes do not overlap across.
    void addMask(const std::vector<TutorialHole>& holes);

    /// The screen position of the top left of a card whose middle lies at the layout point (x, y), design pixels
    /// from the screen's middle.
    Point layoutCoordsToGlobal(double x, double y, double cardWidth, double cardHeight) const;
    /// The screen position of the top left of a box of this size over the draw pile.
    Point deckCardCoords(double cardWidth, double cardHeight) const;
    /// Screen positions of the middle of the table's paid-undo button and of its streak meter; none away from the
    /// table.
    std::optional<Point> undoBtnCoords() const;
    std::optional<Point> streakBtnCoords() const;
    /// Where the table's joker button was at the start of the match.
    Point jokerBtnCoords() const;

    /// The table now shown; none on any other screen.
    GameScreenView* gameScreen() const;
    /// The step's words; empty when its settings give none.
    std::string message() const;
    const TutorialPopupOptions* tutorialOptions() const;
    /// A card's size on this screen, in whole pixels.
    int cardWidth() const;
    int cardHeight() const;

    std::optional<std::string> _nextTutorialKey;
    /// A step's own completion after a while; it ends with the view.
    ClockHandle _tutorialCompleteTimer;
    std::shared_ptr<Container> _maskBkg;
    std::shared_ptr<TutorialDialogBox> _dialogBox;
    std::vector<std::shared_ptr<AnimatedArrow>> _arrows;
    /// The view's own registrations, ended at its teardown.
    Owner _eventMap;

    Inject<TutorialController> _tutorialController;
    Inject<AppController> _appController;
    Inject<MatchManager> _matchManager;
    Inject<PracticeModel> _practiceModel;

private:
    /// One hole's masked box in the dim.
    void addHoleBox(const TutorialHole& hole, const Rect& box);
    void addDimStrip(float x, float y, float width, float height);

    std::shared_ptr<Container> _backgroundLayer;
    std::shared_ptr<Container> _arrowsLayer;
    std::shared_ptr<Container> _dialogLayer;
    std::shared_ptr<Texture> _arrowTexture;
};

}  // namespace rez
