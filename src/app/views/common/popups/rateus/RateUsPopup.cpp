/*
 * Asks the player for a star rating and hands it to the controller once. Touching or hovering over
 * a star selects it and reveals the submit button. Submitting sends coins flying to the top bar
 * and delivers the rating when they land, while closing delivers 0 at once. Whichever answer comes
 * first ends the listeners for the stars and both buttons, so a second answer cannot follow.
 */
#include "app/views/common/popups/rateus/RateUsPopup.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/rateus/RateUsController.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/rateus/RateUsFrame.hpp"
#include "app/views/common/popups/rateus/RateUsPopupOptions.hpp"
#include "app/views/common/popups/rateus/RateUsTitle.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez {

namespace {

// Design pixels from the popup's middle.
constexpr double DESCRIPTION_Y = -78;
constexpr double STARS_Y = 10;
/// The stars' places along the plate, middle to middle; each place takes the touches of its width.
constexpr double STAR_SPACING = 80;
constexpr float STAR_SCALE = 1.7f;
constexpr double COIN_GAP = 6;

/// The prize's coins, as the back end's record gives them; 0 when it gives none.
std::int64_t prizeValue(const SharedJson& prize) {
    // A missing record, one that is not an object, or a value that is not a number counts as no
    // prize.
    if (!prize || !prize->is_object()) return 0;
    const auto value = prize->find("value");
    if (value == prize->end() || !value->is_number()) return 0;
    // A fractional amount loses its fraction: 1500.7 becomes 1500.
    return value->is_number_integer() ? value->get<std::int64_t>() : static_cast<std::int64_t>(value->get<double>());
}

}  // namespace

const PopupClass RateUsPopup::CLASS{"app.views.common.popups.rateus::RateUsPopup", &AbstractPopup::CLASS, true,
                                    &makePopup<RateUsPopup>};

RateUsPopup::RateUsPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _controller(this, "RateUsController"), _screens(this, "AppController") {}

RateUsPopup::~RateUsPopup() = default;

void RateUsPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    if (!permanent) return;
    const double sf = *_sf;

    auto backdrop = std::make_shared<Container>();
    RateUsFrame::addTo(*backdrop, *permanent, *_textureUtil, sf);
    // The frame does not change while the popup is open: one flattened layer.
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);

    _title = UpdatableTextField::make<RateUsTitle>(viewToken(), _assetManager.get(), std::string(TITLE), sf);
    _title->setPivot(_title->width() / 2, _title->height() / 2);
    _title->setY(RateUsFrame::titleY(sf));
    _title->setTouchable(false);
    addChild(_title);

    const RateUsPopupOptions* own = options<RateUsPopupOptions>();
    // Options may be absent or of another type, and the prize is then 0. Zero puts the NO_PRIZE
    // text in the sentence instead of a number.
    const std::int64_t prize = own != nullptr ? prizeValue(own->prize) : 0;
    _description = std::string(DESCRIPTION) + (prize != 0 ? GuiUtil::commaNum(prize) : std::string(NO_PRIZE));
    auto line = RateUsFrame::textLine(*_textureUtil, _description, sf);
    auto coin = centredPicture(permanent->texture("coin_single"));
    coin->setTouchable(false);
    // The line and its coin are centred together.
    const float gap = static_cast<float>(COIN_GAP * sf);
    // With a line of 300, a gap of 6 and a coin of 40, the whole is 346 wide. The line's middle
    // goes to -23 and the coin's to 153, which leaves the 6 between 127 and 133.
    const float both = line->width() + gap + coin->width();
    const auto y = static_cast<float>(truncateToInt(DESCRIPTION_Y * sf));
    line->setPosition(-both / 2 + line->width() / 2, y);
    coin->setPosition(both / 2 - coin->width() / 2, y);
    addChild(line);
    addChild(coin);

    buildStars(*permanent, sf);

    _submitBtn = _uiFactory->createPurpleBrickButton(*permanent, "Submit", RateUsFrame::BUTTON_WIDTH, sf);
    _submitBtn->setY(RateUsFrame::buttonY(sf));
    // Hidden until select runs, so there is no submitting without a rating.
    _submitBtn->setVisible(false);
    addChild(_submitBtn);
    _submitBtn->listen(_answers, ButtonEvents::TRIGGERED, [this] { onSubmit(); });

    _closeBtn = UiFactory::createPurpleCloseButton(*permanent, sf);
    RateUsFrame::placeCloseButton(*_closeBtn, sf);
    addChild(_closeBtn);
    _closeBtn->listen(_answers, ButtonEvents::TRIGGERED, [this] { onClose(); });
}

void RateUsPopup::buildStars(const TextureAtlas& permanent, double sf) {
    const auto y = static_cast<float>(truncateToInt(STARS_Y * sf));
    auto holder = centredPicture(permanent.texture("stars-holder"));
    holder->setY(y);
    holder->setTouchable(false);
    addChild(holder);
    const auto spacing = static_cast<float>(truncateToInt(STAR_SPACING * sf));
    for (int place = 0; place < STARS_AMOUNT; ++place) {
        // Places are counted from the middle one, which sits at 0 when their number is odd. Five
        // places at scale 1 would run from -160 to 160 in steps of 80.
        const float x = spacing * static_cast<float>(place - STARS_AMOUNT / 2);
        // The stars ignore touches and an invisible quad takes them instead. Its width equals the
        // spacing, so neighbouring places meet without a gap or an overlap.
        auto touchPlace = std::make_shared<Quad>(spacing, holder->height(), 0x000000);
        touchPlace->setAlpha(0);
        touchPlace->setPivot(spacing / 2, holder->height() / 2);
        touchPlace->setPosition(x, y);
        auto empty = centredPicture(permanent.texture("star-empty"));
        auto full = centredPicture(permanent.texture("star-full"));
        for (const auto& star : {empty, full}) {
            star->setScale(STAR_SCALE);
            star->setPosition(x, y);
            star->setTouchable(false);
        }
        // The full star lies exactly over the empty one, so showing or hiding it is all that a
        // change of rating needs.
        full->setVisible(false);
        addChild(empty);
        addChild(full);
        addChild(touchPlace);
        touchPlace->listen(_answers, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onStarTouch(event); });
        _places.push_back(std::move(touchPlace));
        _emptyStars.push_back(std::move(empty));
        _fullStars.push_back(std::move(full));
    }
}

void RateUsPopup::onStarTouch(const TouchEvent& event) {
    for (std::size_t place = 0; place < _places.size(); ++place) {
        const DisplayObject& touched = *_places[place];
        // Hovering counts as well as pressing, so the rating follows the pointer along the row.
        // Places count from 0 and ratings from 1: the third place gives 3.
        if (event.touch(touched, TouchPhase::Began) != nullptr || event.touch(touched, TouchPhase::Hover) != nullptr) {
            select(static_cast<int>(place) + 1);
            return;
        }
    }
}

void RateUsPopup::select(int stars) {
    _selected = stars;
    for (std::size_t place = 0; place < _fullStars.size(); ++place) {
        // A rating of 3 shows the full stars at places 0, 1 and 2 and hides the rest, so a lower
        // choice also clears the higher stars.
        _fullStars[place]->setVisible(static_cast<int>(place) < stars);
    }
    _submitBtn->setVisible(true);
}

void RateUsPopup::onSubmit() {
    if (_answered || _selected == 0) return;
    // Ends the listeners before the coins start, because the popup can stay open during their
    // flight and must not take another press.
    stopAnswering();
    keepOutOfQueue();
    // The rating belongs to the controller, which lives for the run: it is handed over when the coins land, also
    // when Back has closed the popup meanwhile. Only a popup still on the stage confirms.
    RateUsController* controller = _controller.get();
    const int rating = _selected;
    std::weak_ptr<DisplayObject> popup = self();
    // The callback captures the controller, the rating and a weak pointer, but not `this`, so it
    // can still run after the popup is destroyed. The lock then gives null and only the
    // confirmation is skipped.
    auto handOver = [controller, rating, popup] {
        controller->submit(rating);
        const auto shown = std::dynamic_pointer_cast<RateUsPopup>(popup.lock());
        if (shown && shown->stage() != nullptr) shown->confirm({}, true);
    };
    const auto overlay = _screens->topBarAndStreams();
    // With no overlay to fly the coins, or no parent to measure from, the rating is handed over
    // immediately instead of being lost.
    if (!overlay || _submitBtn->parent() == nullptr) {
        handOver();
        return;
    }
    RewardStream stream;
    stream.showOnParent = true;
    stream.owner = controller;
    stream.callback = std::move(handOver);
    // The button's position is relative to its parent, so it is the parent that converts it to
    // global coordinates.
    overlay->showCoinsStreamFrom(_submitBtn->parent()->localToGlobal({_submitBtn->x(), _submitBtn->y()}), std::move(stream));
}

void RateUsPopup::onClose() {
    if (_answered) return;
    stopAnswering();
    // Selecting a star gives 1 or more, so 0 tells the controller that the popup was closed
    // without a rating, even if stars were lit.
    _controller->submit(0);
    decline({}, true);
}

void RateUsPopup::stopAnswering() {
    // The flag guards onSubmit and onClose themselves, in addition to ending the registrations
    // that lead to them.
    _answered = true;
    _answers.endRegistrations();
}

void RateUsPopup::preDestroy() {
    // Needed here too, for a popup that is taken down before any answer was given.
    _answers.endRegistrations();
    AbstractPopup::preDestroy();
    _title.reset();
    _submitBtn.reset();
    _closeBtn.reset();
    _places.clear();
    _emptyStars.clear();
    _fullStars.clear();
}

}  // namespace rez
