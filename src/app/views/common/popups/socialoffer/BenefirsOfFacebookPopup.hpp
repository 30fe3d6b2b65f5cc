#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class ILoginService;
class Image;
class Scale3ZoneButton;
class UserTrackingManager;
class ZoneButton;

/// The offer to a guest to log in with the social network: the back end's title, its benefits as a checked list on
/// a panel (the last line, with the bonus, in gold) and a login button. It stays while the login runs and goes when
/// it succeeds; the close button and Back decline it. It never confirms.
class BenefirsOfFacebookPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels.
    static constexpr int POPUP_WIDTH = 613;
    static constexpr int POPUP_HEIGHT = 480;
    static constexpr int LIST_PANEL_WIDTH = 525;
    static constexpr int LOGIN_WIDTH = 281;
    static constexpr double LOGIN_LABEL_OFFSET = 38;
    static constexpr double TITLE_ABOVE_MIDDLE = 184;
    static constexpr double LOGIN_BELOW_MIDDLE = 166;
    static constexpr double TEXT_SIZE = 30;
    static constexpr double TEXT_GAP = 30;
    /// Where the parts of the content are split into rows, and what stands for the bonus in the last.
    static constexpr std::string_view ROW_SEPARATOR = "||";
    static constexpr std::string_view BONUS_MARK = "{}";

    explicit BenefirsOfFacebookPopup(const SharedPopupOptions& options = nullptr);
    ~BenefirsOfFacebookPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& loginBtn() const { return _loginBtn; }
    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }
    /// The words of each row, top to bottom, the bonus written in.
    const std::vector<std::string>& rows() const { return _rows; }

    /// The rows of `content`: split at "||", the first "{}" of the last replaced by the bonus.
    static std::vector<std::string> rowsOf(std::string_view content, int bonus);

private:
    std::shared_ptr<Container> buildList(const TextureAtlas& pictures, double sf);

    Inject<ILoginService> _social;
    Inject<UserTrackingManager> _tracking;

    std::vector<std::string> _rows;
    std::shared_ptr<Scale3ZoneButton> _loginBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
};

}  // namespace rez
