#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class IAppScreens;
class Image;
class Quad;
class RateUsController;
class RateUsTitle;
class Scale3ZoneButton;
class ZoneButton;
struct TouchEvent;

/// "Tell Us How We're Doing": five stars to touch, the prize for a review, Submit and a close button. Submit
/// flies the coins to the balance and then hands the rating to the controller ("RateUsController"), which does
/// that even when the popup has gone meanwhile; the close button rates 0. The Back key declines it unrated.
class RateUsPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    static constexpr int STARS_AMOUNT = 5;
    static constexpr std::string_view TITLE = "Tell Us How We're Doing";
    static constexpr std::string_view DESCRIPTION = "Submit your review and get ";
    static constexpr std::string_view NO_PRIZE = "some coins";

    explicit RateUsPopup(const SharedPopupOptions& options = nullptr);
    ~RateUsPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& submitBtn() const { return _submitBtn; }
    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }
    /// The touch place of each star, first to fifth.
    const std::vector<std::shared_ptr<Quad>>& starPlaces() const { return _places; }
    const std::vector<std::shared_ptr<Image>>& fullStars() const { return _fullStars; }
    /// Stars chosen so far, 0 to 5.
    int selectedStars() const { return _selected; }
    /// The prize line as drawn, for what it says.
    const std::string& description() const { return _description; }

private:
    void buildStars(const TextureAtlas& permanent, double sf);
    void onStarTouch(const TouchEvent& event);
    void select(int stars);
    void onSubmit();
    void onClose();
    void stopAnswering();

    Inject<RateUsController> _controller;
    Inject<IAppScreens> _screens;

    int _selected = 0;
    bool _answered = false;
    std::string _description;
    std::shared_ptr<RateUsTitle> _title;
    std::shared_ptr<Scale3ZoneButton> _submitBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
    std::vector<std::shared_ptr<Quad>> _places;
    std::vector<std::shared_ptr<Image>> _emptyStars;
    std::vector<std::shared_ptr<Image>> _fullStars;
    /// The touches of the stars and the presses of the buttons, which end at the first answer.
    Owner _answers;
};

}  // namespace rez
