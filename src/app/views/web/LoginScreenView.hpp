#pragma once

#include <memory>

#include "app/views/common/AbstractScreenView.hpp"
#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

class IIntroFactory;
class Image;
class Scale3ZoneButton;

/// The screen of a start without a session: the splash, exactly where the loading screen had it, with the
/// social login and the guest buttons side by side near its foot, and a "Loading..." title above them that shows
/// once a login has gone through. Its phone and tablet classes are the ones built and mediated.
class LoginScreenView : public AbstractScreenView {
public:
    static constexpr ClassDescriptor CLASS{"app.views.web::LoginScreenView"};

    // Design pixels: the width of each button and how far each moves its label right of the middle (the
    // social one makes room for its mark and separator).
    static constexpr int BUTTON_WIDTH = 281;
    static constexpr double SOCIAL_LABEL_OFFSET = 38;
    static constexpr double GUEST_LABEL_OFFSET = 15;
    /// Design pixels between the two buttons.
    static constexpr double BUTTON_GAP = 28;
    /// Where the middles of the title and of the button row stand, as parts of the screen's height.
    static constexpr double TITLE_ROW = 0.72;
    static constexpr double BUTTON_ROW = 0.86;

    LoginScreenView();
    ~LoginScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }

    void postConstruct() override;
    void preDestroy() override;

    /// None before the screen is built, or when its atlas is missing.
    const std::shared_ptr<Scale3ZoneButton>& facebookBtn() const { return _facebookBtn; }
    const std::shared_ptr<Scale3ZoneButton>& guestBtn() const { return _guestBtn; }
    void setLoadingVisible(bool visible);
    /// The "Loading..." title, for tests that look at it.
    const std::shared_ptr<Image>& loadingTitle() const { return _loading; }

private:
    void buildButtons();

    Inject<IIntroFactory> _introFactory;
    std::shared_ptr<Container> _splash;
    std::shared_ptr<Image> _loading;
    std::shared_ptr<Scale3ZoneButton> _facebookBtn;
    std::shared_ptr<Scale3ZoneButton> _guestBtn;
};

}  // namespace rez
