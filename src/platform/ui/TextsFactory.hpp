#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/NativeApp.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/text/TextAlign.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

class EnvironmentUtil;
class Image;
class Shape;
class Texture;
class TextStyles;

/// The game's lettering in its gradient, glowing and shadowed styles.
///
/// The component (registered as "TextsFactory") draws the 64 fixed captions once, at its post-construct, and
/// packs them into the two run-time atlases "texts-assets" and "texts-extended-assets", which it gives to the
/// asset manager; they stay for the whole run. Each view makes a factory of its own for the titles and
/// figures whose words vary: those are the view's own textures, freed with its assets.
///
/// Every length is in design pixels at the one scale factor that the component receives and all factories
/// share; `gold-shop` titles may be measured by a title scale of their own.
class TextsFactory : public Wireable {
public:
    /// The component: it draws the fixed captions once it is wired.
    TextsFactory();
    /// A view's factory; without an asset manager its textures are recorded nowhere.
    TextsFactory(std::optional<std::string> viewToken, IAssetsManager* assetManager);
    ~TextsFactory() override;

    /// Draws every fixed caption and packs them at once, or when the GPU context is next created.
    void postConstruct() override;
    /// Packs the pending captions into the two atlases and gives them to the asset manager; does nothing once done.
    void generateAtlases();

    /// The scale factor every factory draws at; NaN until the component has received it.
    static double scaleFactor() { return s_scale; }
    /// Sets the shared scale factor, as the environment announces it.
    void setScaleFactor(double value);

    // The fixed captions' drawings, not yet rasterised, each named `name`.
    std::shared_ptr<Shape> createCongratsMessage(std::string_view str, std::string_view name) const;
    std::shared_ptr<Shape> createCollectMessage(std::string_view str, std::string_view name) const;
    std::shared_ptr<Shape> checkOtherOfferMessage(std::string_view str, std::string_view name) const;
    std::shared_ptr<Shape> createOrangeGradiented(std::string_view str, double size, std::string_view name) const;
    /// A title in the shop style at a title scale: 1 stands for the shared scale once it is known.
    std::shared_ptr<Shape> createShopTitle(std::string_view str, std::string_view name, double fontSize = 42,
                                           double pSf = 1) const;

    // A view's titles and figures: each call draws and records a new texture.

    /// The lost-match celebration, ready to show.
    std::shared_ptr<Image> createLossMessage(std::string_view str);
    /// A header in the teal gold style at 42, measured by `sf` alone.
    std::shared_ptr<Texture> createHeaderText(std::string_view str, double sf);
    /// A figure in gold with a shade of `shadeColor`; `fieldWidth`, in device pixels, wraps it when above 0.
    std::shared_ptr<Texture> createOrangeGradientedFigure(std::string_view str, double size, Rgb shadeColor = 0x06327A,
                                                          double shadeAlpha = 1, TextAlign aligh = TextAlign::Left,
                                                          double fieldWidth = 0);
    std::shared_ptr<Texture> createPopupTitleGold(std::string_view text, double fontSize = 42);
    std::shared_ptr<Texture> createMediumTextGold(std::string_view text, double fontSize = 24);
    /// The popup title's drawing at a title scale, for the splash, which draws before the GPU display exists.
    std::shared_ptr<Shape> createNativeTitleGold(std::string_view text, double fontSize = 42, double pSf = 1) const;

    TextureUtil& textureUtil() { return _textureUtil; }
    const TextureUtil& textureUtil() const { return _textureUtil; }

    static constexpr std::string_view DISCONNECT_FROM_ID = "disconnect-from-fb";
    static constexpr std::string_view FACEBOOK_ID = "facebook-title";
    static constexpr std::string_view DISCONNECTION_TEXT_1_ID = "disconnection-text-1-id";
    static constexpr std::string_view DISCONNECTION_TEXT_2_ID = "disconnection-text-2-id";
    static constexpr std::string_view DISCONNECTION_TEXT_3_ID = "disconnection-text-3-id";
    static constexpr std::string_view PURCHASE_FAILED_ID = "purchase-failed-text";
    static constexpr std::string_view THERE_WAS_AN_ERROR_ID = "there-was-an-error";
    static constexpr std::string_view IN_PURCHASE_PROCESS_ID = "in-purchase-process";
    static constexpr std::string_view WELCOME_BONUS_TITLE_ID = "welcome-bonus-title";
    static constexpr std::string_view WELCOME_BONUS_SHARE_TITLE_ID = "welcome-bonus-share-title";
    static constexpr std::string_view WELCOME_BONUS_DOUBLE_TITLE_ID = "welcome-bonus-double-title";
    static constexpr std::string_view STREAK_NOTIFICATION_PREFIX = "streak-notification-";
    static constexpr std::string_view STREAK_5 = "Streak!";
    static constexpr std::string_view STREAK_10 = "Nice!";
    static constexpr std::string_view STREAK_15 = "Wow!";
    static constexpr std::string_view STREAK_20 = "Perfect";
    static constexpr std::string_view STREAK_COLLECTED = "Collected!";
    static constexpr std::string_view REWARD_COLLECTED = "Reward!";
    static constexpr std::string_view GIFTS = "Gifts!";
    static constexpr std::string_view INVITE_FRIENDS = "Invite Friends";
    static constexpr std::string_view NOTIFICATION_WINNER = "Winner!";
    static constexpr std::string_view COLLECT_ITEM_1 = "You got a";
    static constexpr std::string_view COLLECT_ITEM_2 = "collectible item!";
    static constexpr std::string_view CHECK_OTHER_OFFERS = "Check other offers";

private:
    /// The shared scale, or 1 while none is known, so that a drawing made before the wiring still shows.
    static double drawingScale();
    /// The scale of a shop title: the caller's, where 1 stands for the shared scale once it is known.
    static double titleScale(double pSf);
    TextStyles styles() const;
    void drawFixedCaptions();

    static inline double s_scale = std::numeric_limits<double>::quiet_NaN();

    TextureUtil _textureUtil;
    // The component's needs; a view's factory is never wired, so they stay empty there.
    Inject<IAssetsManager> _assetManager;
    Bound<double> _scale;
    Inject<NativeApp> _nativeApp;
    /// The fixed captions waiting to be packed, by atlas; gone once packed.
    std::optional<std::map<std::string, std::vector<std::shared_ptr<Shape>>, std::less<>>> _pending;
};

}  // namespace rez
