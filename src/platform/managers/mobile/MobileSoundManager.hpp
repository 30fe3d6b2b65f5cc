#pragma once

#include "platform/managers/web/SoundManager.hpp"

namespace rez {

class NativeApp;

/// The sound player on a device: silent while the game is in the background. Going away pauses what
/// plays; coming back continues exactly those sounds where they were. Music asked for meanwhile waits
/// for the return, effects asked for meanwhile are dropped.
class MobileSoundManager final : public SoundManager {
public:
    MobileSoundManager();
    ~MobileSoundManager() override;

    /// Also starts hearing the native application go to the background and come back.
    void postConstruct() override;

    void playSound(std::string_view name, double startTime = 0, int loops = 0, bool asMusic = false) override;

    bool isAppActive() const { return _isAppActive; }

private:
    void onDeactivate();
    void onActivate();

    bool _isAppActive = true;
    Inject<NativeApp> _nativeApp;
};

}  // namespace rez
