#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class AnimatedZoneButton;
class BitmapFontTextField;
class FreeCoinsController;
class FreeCoinsPrize;
class IInviteOffer;
class ISocialLoginBonus;
class ParticleSystem;
class Quad;
class Random;
class ZoneButton;

/// "Get Free Coins!": three offers side by side. COLLECT opens the chest of the timed bonus once its countdown has
/// run out; CONNECT asks a guest to log in with the social network, INVITE asks a logged-in player to invite
/// friends; WATCH plays a rewarded video. Each offer is a tile with its name above and its coins below, dimmed
/// while it cannot be had. The popup only shows; its mediator ("FreeCoinsPopupMediator") answers its buttons.
class FreeCoinsPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels.
    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 400;
    static constexpr double TITLE_SIZE = 60;
    static constexpr double TITLE_TOP = 18;
    static constexpr double SIDE_MARGIN = 50;
    static constexpr double OFFERS_BELOW_MIDDLE = 20;
    static constexpr double LABEL_SIZE = 24;
    static constexpr double LABEL_GAP = 2;
    static constexpr double PRIZE_GAP = 16;
    static constexpr double COUNTDOWN_SIZE = 20;
    static constexpr double DESCRIPTION_SIZE = 18;
    /// The dim covers the tile's window, this share of its width and height.
    static constexpr float DIM_WIDTH_SHARE = 0.645f;
    static constexpr float DIM_HEIGHT_SHARE = 0.63f;
    static constexpr float DIM_ALPHA = 0.7f;

    explicit FreeCoinsPopup(const SharedPopupOptions& options = nullptr);
    ~FreeCoinsPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Dims WATCH without a video and COLLECT and CONNECT / INVITE when the configuration turns them off.
    void updateStatus();
    /// Shows the chest open or shut with the time left; the prize is read again when asked.
    void updateCollectionButtonTimer(bool isNeedUpdatePrice = false);
    /// CONNECT with its bonus for a guest, INVITE with its reward and its two lines for a logged-in player.
    void setInviteMode(bool isGuest);

    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }
    const std::shared_ptr<AnimatedZoneButton>& collectBtn() const { return _collectBtn; }
    const std::shared_ptr<AnimatedZoneButton>& connectInviteBtn() const { return _connectInviteBtn; }
    const std::shared_ptr<AnimatedZoneButton>& watchBtn() const { return _watchBtn; }
    const std::shared_ptr<Quad>& collectDim() const { return _collectDim; }
    const std::shared_ptr<Quad>& connectInviteDim() const { return _connectInviteDim; }
    const std::shared_ptr<Quad>& watchDim() const { return _watchDim; }
    const std::shared_ptr<DisplayObject>& chestOpen() const { return _chestOpen; }
    const std::shared_ptr<DisplayObject>& chestClosed() const { return _chestClosed; }
    const std::shared_ptr<BitmapFontTextField>& countdown() const { return _countdown; }
    const std::shared_ptr<FreeCoinsPrize>& collectPrize() const { return _collectPrize; }
    const std::shared_ptr<FreeCoinsPrize>& watchPrize() const { return _watchPrize; }
    const std::shared_ptr<DisplayObject>& connectLabel() const { return _connectLabel; }
    const std::shared_ptr<DisplayObject>& inviteLabel() const { return _inviteLabel; }

private:
    std::shared_ptr<AnimatedZoneButton> makeTile(float x, float y, const std::string& label, std::shared_ptr<Quad>& dim,
                                                 std::shared_ptr<DisplayObject>* labelImage);
    std::shared_ptr<FreeCoinsPrize> makePrize(int amount, float x, float y);
    void buildCollect(float x, float y);
    void buildConnectInvite(float x, float y);
    void buildWatch(float x, float y);
    void buildHalos();
    void showReady(bool ready);

    Inject<FreeCoinsController> _controller;
    Inject<ISocialLoginBonus> _socialBonus;
    Inject<IInviteOffer> _inviteOffer;
    Inject<Random> _random;

    std::shared_ptr<ZoneButton> _closeBtn;
    std::shared_ptr<AnimatedZoneButton> _collectBtn;
    std::shared_ptr<AnimatedZoneButton> _connectInviteBtn;
    std::shared_ptr<AnimatedZoneButton> _watchBtn;
    std::shared_ptr<Quad> _collectDim;
    std::shared_ptr<Quad> _connectInviteDim;
    std::shared_ptr<Quad> _watchDim;
    std::shared_ptr<DisplayObject> _chestOpen;
    std::shared_ptr<DisplayObject> _chestClosed;
    std::shared_ptr<BitmapFontTextField> _countdown;
    std::shared_ptr<ParticleSystem> _halos;
    std::shared_ptr<DisplayObject> _connectLabel;
    std::shared_ptr<DisplayObject> _inviteLabel;
    std::shared_ptr<FreeCoinsPrize> _collectPrize;
    std::shared_ptr<FreeCoinsPrize> _connectPrize;
    std::shared_ptr<FreeCoinsPrize> _invitePrize;
    std::shared_ptr<FreeCoinsPrize> _watchPrize;
    std::vector<std::shared_ptr<DisplayObject>> _inviteDescription;
    std::vector<std::shared_ptr<DisplayObject>> _separators;
};

}  // namespace rez
