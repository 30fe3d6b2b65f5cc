#pragma once

#include <string_view>

namespace rez {

/// The sound player ("SoundManager") as the game sees it: plays, pauses, stops and fades sounds named
/// by the asset token of their file, as effects or as music, each kind with a mute switch that
/// survives a restart.
///
/// A name whose sound is not loaded is silent for every call; a muted sound plays on at volume 0.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    /// Stops every sound and forgets what is known of each (positions, loops, marks): the next use of a
    /// name takes its sound from the asset store again and starts from the beginning.
    virtual void clearAll() = 0;
    /// Plays the sound, stopping it first when it plays. A start time of 0 continues where the sound was
    /// last paused or stopped (at the beginning for a sound new, forgotten or played to its end); any other
    /// start time plays from there, so 1 restarts it. Loops is the number of plays: 0 and 1 play once, a
    /// negative count repeats until the sound is stopped.
    virtual void playSound(std::string_view name, double startTime = 0, int loops = 0, bool asMusic = false) = 0;
    /// Pauses the sound where it is.
    virtual void pauseSound(std::string_view name) = 0;
    /// Stops the sound; like a pause, it keeps the position for a later start at 0.
    virtual void stopSound(std::string_view name) = 0;
    /// Only those paused by a pause-all or stop-all with the flag, or else every known sound, continue.
    virtual void playAllSounds(bool useCurrentlyPlayingOnly = false) = 0;
    /// With the flag, pauses the sounds that play and marks them to be continued by `playAllSounds(true)`.
    virtual void pauseAllSounds(bool useCurrentlyPlayingOnly = true) = 0;
    /// As `pauseAllSounds`, stopping instead of pausing.
    virtual void stopAllSounds(bool useCurrentlyPlayingOnly = true) = 0;
    /// Effects fall silent, now and later; music is untouched.
    virtual void muteAllSounds() = 0;
    virtual void unmuteAllSounds() = 0;
    /// Music falls silent, now and later; effects are untouched.
    virtual void muteMusic() = 0;
    virtual void unmuteMusic() = 0;
    /// Silences music for a while, or lets it be heard again, without touching the player's switch: nothing is
    /// stored, and `isMusicMuted` still tells the player's own choice.
    virtual void holdMusic(bool held) = 0;
    /// True for a sound that is not playing, a sound never played included.
    virtual bool isSoundPaused(std::string_view name) = 0;
    /// Whether the sound waits to be continued by `playAllSounds(true)`.
    virtual bool isSoundPausedByAll(std::string_view name) = 0;
    virtual bool isMusicMuted() const = 0;
    virtual bool areAllSoundsMuted() const = 0;
    /// Moves the sound's volume to the target over the length, in seconds of frame time, and stops it at
    /// the end when asked. A fade to 0 starts at its kind's volume, any other fade at 0. Nothing happens
    /// while the sound's kind is muted.
    virtual void fadeSound(std::string_view name, double fadeLength = 1, double targetVolume = 0,
                           bool stopOnComplete = false) = 0;
    virtual bool isSoundPlaying(std::string_view name) = 0;
};

}  // namespace rez
