#pragma once

#include "platform/managers/web/PopupManager.hpp"

namespace rez {

class NativeApp;

/// The popup queue on a device: while the game is in the background nothing new is shown and nothing is
/// destroyed; a popup whose removal ended meanwhile goes when the game comes back.
class MobilePopupManager final : public PopupManager {
public:
    explicit MobilePopupManager(std::string_view layer = ViewLayer::MAIN_LAYER);
    ~MobilePopupManager() override;

    void postConstruct() override;
    void preDestroy() override;

private:
    void onDeactivate();
    void onActivate();

    Inject<NativeApp> _nativeApp;
    Owner _appEvents;
};

}  // namespace rez
