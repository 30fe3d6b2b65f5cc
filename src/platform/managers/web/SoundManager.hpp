#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/common/sound/SoundManagerEvent.hpp"

namespace rez {

class AudioDevice;
class FrameClock;
class IAssetsManager;
class SoundItem;

/// Plays the game's sounds by the asset token of their file ("SoundManager"): one `SoundItem` per name,
/// made on first use, played as an effect or as music, each kind with its own volume and a mute switch
/// kept in the local settings.
///
/// Raises `SoundManagerEvent`s on itself, not on the global dispatcher.
class SoundManager : public Wireable, public ISoundManager {
public:
    static constexpr double DEFAULT_SOUND_VOLUME = 0.5;
    static constexpr double DEFAULT_MUSIC_VOLUME = 0.5;
    static constexpr std::string_view SOUND_ON = "soundOn";
    static constexpr std::string_view MUSIC_ON = "musicOn";

    /// The volumes of effects and of music for every player; music fades aim at `musicVolume`.
    static inline double soundVolume = DEFAULT_SOUND_VOLUME;
    static inline double musicVolume = DEFAULT_MUSIC_VOLUME;

    SoundManager();
    ~SoundManager() override;

    /// Takes the mute switches from the local settings and sets both volumes to their defaults.
    void postConstruct() override;

    void clearAll() override;
    void playSound(std::string_view name, double startTime = 0, int loops = 0, bool asMusic = false) override;
    /// An explicit pause or stop also ends a wait for play-all: the caller wants the sound quiet.
    void pauseSound(std::string_view name) override;
    void stopSound(std::string_view name) override;
    void playAllSounds(bool useCurrentlyPlayingOnly = false) override;
    void pauseAllSounds(bool useCurrentlyPlayingOnly = true) override;
    void stopAllSounds(bool useCurrentlyPlayingOnly = true) override;
    void muteAllSounds() override;
    void unmuteAllSounds() override;
    void muteMusic() override;
    void unmuteMusic() override;
    void holdMusic(bool held) override;
    bool isMusicHeld() const { return _isMusicHeld; }
    bool isSoundPaused(std::string_view name) override;
    bool isSoundPausedByAll(std::string_view name) override;
    bool isMusicMuted() const override { return _isMusicMuted; }
    bool areAllSoundsMuted() const override { return _areAllSoundsMuted; }
    void fadeSound(std::string_view name, double fadeLength = 1, double targetVolume = 0, bool stopOnComplete = false) override;
    bool isSoundPlaying(std::string_view name) override;

    void setSoundVolume(std::string_view name, double volume);
    /// What the sound is heard at: 0 while muted.
    double getSoundVolume(std::string_view name);
    /// Where the sound's channel is, in milliseconds.
    double getSoundPosition(std::string_view name);
    /// The sound's length in milliseconds; 0 for a name without a loaded sound.
    double getSoundDuration(std::string_view name);

    template <class F>
    void listen(const Owner& owner, const Event<SoundManagerEvent>& event, F&& function) {
        _events.listen(owner, event, std::forward<F>(function));
    }
    void unlistenAll(const Owner& owner) { _events.unlistenAll(owner); }

protected:
    /// The item of the name, made with the sound that the asset store holds now when there is none: a
    /// name whose sound is not loaded yet stays silent until `clearAll`.
    virtual std::shared_ptr<SoundItem> getSoundItem(std::string_view name);
    virtual void initSavedSettings();
    /// Raises the item's end of fade again on the player.
    virtual void handleFadeComplete(const SoundManagerEvent& event);

    /// Whether an item's kind is muted now.
    bool kindMuted(const SoundItem& item) const;

private:
    void pauseItem(const std::shared_ptr<SoundItem>& item);
    void stopItem(const std::shared_ptr<SoundItem>& item);
    void muteKind(bool music, bool muted);
    void raise(const Event<SoundManagerEvent>& event, std::shared_ptr<SoundItem> item = nullptr);
    /// The items as they are now, so that a listener that names a new sound cannot disturb a walk over them.
    std::vector<std::shared_ptr<SoundItem>> items() const;

    EventDispatcher _events;
    std::map<std::string, std::shared_ptr<SoundItem>, std::less<>> _soundsDict;
    bool _areAllSoundsMuted = false;
    bool _isMusicMuted = false;
    /// Music silenced for a while, whatever the player's switch says.
    bool _isMusicHeld = false;

    Inject<IAssetsManager> _assetManager;
    Inject<AudioDevice> _device;
    Inject<FrameClock> _clock;
};

}  // namespace rez
