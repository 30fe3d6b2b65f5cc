#pragma once

#include <memory>
#include <string>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class Container;
class FreeCoinsController;
class IAppScreens;
class IRemoteImageManager;
class IUploadedImages;
class Image;
class Scale3ZoneButton;
class ZoneButton;

/// The reward of a watched video: the offer's title and text with the bonus in it, its picture, and the collect
/// button. Collect claims the reward, sends coins flying into the balance and closes after two seconds; the close
/// button claims it and closes at once; the Back key declines it without a claim.
class CollectWatchRewardPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, and seconds.
    static constexpr int WIDTH = 500;
    static constexpr int HEIGHT = 350;
    static constexpr double TITLE_SIZE = 60;
    static constexpr double TITLE_TOP = 22;
    /// The title is shrunk to fit this share of the inner width.
    static constexpr double TITLE_WIDTH_SHARE = 0.9;
    static constexpr double TEXT_SIZE = 24;
    static constexpr double TEXT_GAP = 20;
    static constexpr int BUTTON_WIDTH = 120;
    static constexpr double BUTTON_BELOW_MIDDLE = 120;
    static constexpr double PICTURE_MARGIN = 6;
    static constexpr int PICTURE_TRIES = 3;
    static constexpr double CLOSE_DELAY = 2;

    explicit CollectWatchRewardPopup(const SharedPopupOptions& options = nullptr);
    ~CollectWatchRewardPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }
    const std::shared_ptr<Scale3ZoneButton>& collectBtn() const { return _collectBtn; }
    /// The text as shown, its "{}" filled in.
    const std::string& description() const { return _description; }
    /// Whether a press has been answered: after it neither button reacts.
    bool answered() const { return _answered; }

    /// The text with its first "{}" replaced by the bonus.
    static std::string fillIn(const std::string& text, int bonus);

private:
    void loadPicture(float top, float bottom);
    void onPictureLoaded();
    void onCollect();
    void onClose();
    /// Stops both buttons; false when a press was answered already.
    bool answer();

    Inject<FreeCoinsController> _controller;
    Inject<IAppScreens> _screens;
    Inject<IUploadedImages> _uploadedImages;
    Inject<IRemoteImageManager> _remoteImages;

    std::shared_ptr<ZoneButton> _closeBtn;
    std::shared_ptr<Scale3ZoneButton> _collectBtn;
    std::shared_ptr<Container> _picture;
    float _pictureMiddle = 0;
    std::string _description;
    bool _answered = false;
    ClockHandle _closing;
};

}  // namespace rez
