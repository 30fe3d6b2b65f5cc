#include "platform/managers/mobile/MobileSoundManager.hpp"

#include "engine/app/NativeApp.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/sound/SoundItem.hpp"

namespace rez {

MobileSoundManager::MobileSoundManager() : _nativeApp(this) {}

MobileSoundManager::~MobileSoundManager() = default;

void MobileSoundManager::postConstruct() {
    SoundManager::postConstruct();
    EventDispatcher& native = _nativeApp->events();
    native.listen(*this, AppEvent::DEACTIVATED, [this] { onDeactivate(); });
    native.listen(*this, AppEvent::ACTIVATED, [this] { onActivate(); });
}

void MobileSoundManager::onDeactivate() {
    _isAppActive = false;
    pauseAllSounds(true);
}

void MobileSoundManager::onActivate() {
    _isAppActive = true;
    playAllSounds(true);
}

void MobileSoundManager::playSound(std::string_view name, double startTime, int loops, bool asMusic) {
    if (_isAppActive) {
        SoundManager::playSound(name, startTime, loops, asMusic);
        return;
    }
    if (!asMusic) return;
    // Only noted, so that the return starts it; it then continues from where it last stood, and the
    // start time asked for now is not kept.
    const std::shared_ptr<SoundItem> item = getSoundItem(name);
    item->setMuted(isMusicMuted());
    item->prepare(loops, musicVolume, true);
    item->setPausedByAll(true);
}

}  // namespace rez
