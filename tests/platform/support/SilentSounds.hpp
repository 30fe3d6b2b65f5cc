#pragma once

#include <string_view>

#include "platform/managers/common/sound/ISoundManager.hpp"

namespace rez::test {

/// A sound player that plays nothing and says that nothing plays: the base of the fakes that record only the few
/// calls their test follows.
class SilentSounds : public ISoundManager {
public:
    void clearAll() override {}
    void playSound(std::string_view /*name*/, double /*startTime*/, int /*loops*/, bool /*asMusic*/) override {}
    void pauseSound(std::string_view /*name*/) override {}
    void stopSound(std::string_view /*name*/) override {}
    void playAllSounds(bool /*useCurrentlyPlayingOnly*/) override {}
    void pauseAllSounds(bool /*useCurrentlyPlayingOnly*/) override {}
    void stopAllSounds(bool /*useCurrentlyPlayingOnly*/) override {}
    void muteAllSounds() override {}
    void unmuteAllSounds() override {}
    void muteMusic() override {}
    void unmuteMusic() override {}
    void holdMusic(bool /*held*/) override {}
    bool isSoundPaused(std::string_view /*name*/) override { return false; }
    bool isSoundPausedByAll(std::string_view /*name*/) override { return false; }
    bool isMusicMuted() const override { return false; }
    bool areAllSoundsMuted() const override { return false; }
    void fadeSound(std::string_view /*name*/, double /*fadeLength*/, double /*targetVolume*/, bool /*stopOnComplete*/) override {}
    bool isSoundPlaying(std::string_view /*name*/) override { return false; }
};

}  // namespace rez::test
