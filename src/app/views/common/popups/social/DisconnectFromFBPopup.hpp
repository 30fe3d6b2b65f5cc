#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class EventContext;
class ILoginService;
class Image;
class Scale3ZoneButton;
class ZoneButton;

/// "Disconnect from Facebook": the warning that a logout starts the game again from the beginning, with Confirm,
/// which logs out from the social network, and the close button, which changes nothing. The Back key closes it too.
class DisconnectFromFBPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels.
    static constexpr int WIDTH = 620;
    static constexpr int HEIGHT = 470;
    static constexpr int INNER_WIDTH = 560;
    static constexpr int INNER_HEIGHT = 96;
    static constexpr double TITLE_TOP = 30;
    static constexpr double TITLE_GAP = -6;
    static constexpr double ICON_GAP = 6;
    static constexpr double INNER_GAP = 12;
    static constexpr double WARNING_GAP = 14;
    static constexpr double LINE_PITCH = 24;
    static constexpr int CONFIRM_WIDTH = 220;
    static constexpr double CONFIRM_ABOVE_BOTTOM = 62;

    explicit DisconnectFromFBPopup(const SharedPopupOptions& options = nullptr);
    ~DisconnectFromFBPopup() override;

    void postConstruct() override;

    const std::shared_ptr<Scale3ZoneButton>& confirmButton() const { return _confirmButton; }
    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeButton; }
    /// The warning's three lines, top to bottom.
    const std::vector<std::shared_ptr<Image>>& warningLines() const { return _warningLines; }

private:
    void onTriggered(const NoPayload& none, EventContext& context);

    Inject<ILoginService> _social;
    std::shared_ptr<Scale3ZoneButton> _confirmButton;
    std::shared_ptr<ZoneButton> _closeButton;
    std::vector<std::shared_ptr<Image>> _warningLines;
};

}  // namespace rez
