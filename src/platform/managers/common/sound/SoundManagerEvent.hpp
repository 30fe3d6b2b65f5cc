#pragma once

#include <memory>

#include "engine/core/Event.hpp"

namespace rez {

class SoundItem;

/// What the sound player and its sound items tell about a sound: raised on the player or the item
/// itself, never on the global dispatcher.
struct SoundManagerEvent {
    /// The item concerned; none for the events about every sound.
    std::shared_ptr<SoundItem> soundItem;
    double duration = 0;
    double percent = 0;

    static const Event<SoundManagerEvent> SOUND_ITEM_PLAY_START;
    static const Event<SoundManagerEvent> SOUND_ITEM_PAUSE;
    static const Event<SoundManagerEvent> SOUND_ITEM_STOP;
    /// From the item, when its last play has ended.
    static const Event<SoundManagerEvent> SOUND_ITEM_PLAY_COMPLETE;
    /// From the item at the end of a fade, and raised again by the player.
    static const Event<SoundManagerEvent> SOUND_ITEM_FADE_COMPLETE;
    static const Event<SoundManagerEvent> SOUND_ITEM_FADE;
    static const Event<SoundManagerEvent> PLAY_ALL;
    static const Event<SoundManagerEvent> STOP_ALL;
    static const Event<SoundManagerEvent> PAUSE_ALL;
    static const Event<SoundManagerEvent> MUTE_ALL_SOUNDS;
    static const Event<SoundManagerEvent> UNMUTE_ALL_SOUNDS;
    static const Event<SoundManagerEvent> MUTE_MUSIC;
    static const Event<SoundManagerEvent> UNMUTE_MUSIC;
};

inline constexpr Event<SoundManagerEvent> SoundManagerEvent::SOUND_ITEM_PLAY_START{"sound.item.play.start"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::SOUND_ITEM_PAUSE{"sound.item.pause"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::SOUND_ITEM_STOP{"sound.item.stop"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::SOUND_ITEM_PLAY_COMPLETE{"sound.item.play.complete"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::SOUND_ITEM_FADE_COMPLETE{"sound.item.fade.complete"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::SOUND_ITEM_FADE{"sound.item.fade"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::PLAY_ALL{"play.all"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::STOP_ALL{"stop.all"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::PAUSE_ALL{"pause.all"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::MUTE_ALL_SOUNDS{"mute.all.sounds"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::UNMUTE_ALL_SOUNDS{"unmute.all.sounds"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::MUTE_MUSIC{"mute.music"};
inline constexpr Event<SoundManagerEvent> SoundManagerEvent::UNMUTE_MUSIC{"unmute.music"};

}  // namespace rez
