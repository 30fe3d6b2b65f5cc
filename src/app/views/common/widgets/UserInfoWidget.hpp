#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class IPlayerStats;
class IViewLayers;
class Image;
class TextureAtlas;
class UserAvatar;
class UserPic;

/// A player's profile panel that drops down under a tapped avatar: picture, first name, level, the date the
/// player joined, gender, coins, rank, wins and losses. The own panel (left) has the picture on its right; the
/// opponent's is its mirror image.
///
/// Every placement builds it anew from its avatar and slides it in; `hide` slides it out, takes it off its
/// layer and frees every texture drawn under its view token, so the panel can be placed again later.
class UserInfoWidget : public AbstractWidget {
public:
    static constexpr std::string_view ATLAS = "user-info-widget";
    static constexpr double HEADER_FADE_SECONDS = 0.15;
    static constexpr double SLIDE_SECONDS = 0.25;

    UserInfoWidget(std::string viewToken, std::shared_ptr<UserAvatar> avatar, bool isLeft = true);
    ~UserInfoWidget() override;

    /// The sliding content.
    const std::shared_ptr<Container>& holder() const { return _holder; }

    void postConstruct() override;
    void preDestroy() override;

    /// Slides the panel out and takes it away; ignored while a close runs.
    void hide();
    /// Shown from the next placement on.
    void setAvatar(std::shared_ptr<UserAvatar> avatar) { _avatar = std::move(avatar); }

    /// The month, day and year of a moment in seconds since 1970, in local time: "Jan 5, 2015".
    static std::string joinedDate(std::int64_t seconds);

private:
    void addRow(int index, std::string_view label, const std::string& value);
    void closed();

    bool _isLeft;
    std::shared_ptr<UserAvatar> _avatar;
    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<Image> _header;
    std::shared_ptr<Image> _bkg;
    std::shared_ptr<Image> _overlay;
    std::shared_ptr<Container> _holder;
    std::shared_ptr<Container> _maskedHolder;
    std::shared_ptr<UserPic> _userPic;
    bool _closing = false;

    Inject<IViewLayers> _viewManager;
    Inject<IPlayerStats> _statsModel;
};

}  // namespace rez
