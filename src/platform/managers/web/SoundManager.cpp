/*
 * Plays sounds by name through one cached item per name, and raises an event on the player once
 * the item has been told to act. Calls that name a sound reach their item through getSoundItem;
 * play-all, pause-all, stop-all and the mute calls walk the copy made by items(). Two saved
 * switches and the temporary music hold decide together whether an item is silent, and they are
 * applied both when a sound starts and when a switch changes. The pausedByAll mark links pause-all
 * and stop-all to a later play-all, which can then start just the sounds they silenced.
 */
#include "platform/managers/web/SoundManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/sound/SoundItem.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"

namespace rez {

namespace {

// A switch is off only when the settings hold exactly false for it; a key never written counts as on.
bool switchedOff(std::string_view key) {
    const std::optional<nlohmann::json> stored = SharedObjectUtil::read(key);
    // The type check comes before get<bool>, which throws on a value of another type. A stored 0
    // or "false" text therefore counts as on.
    return stored && stored->is_boolean() && !stored->get<bool>();
}

}  // namespace

SoundManager::SoundManager() : _assetManager(this, "AssetsManager"), _device(this), _clock(this) {}

SoundManager::~SoundManager() = default;

void SoundManager::postConstruct() {
    initSavedSettings();
    // The volumes are static members, so wiring another player resets them for every player.
    soundVolume = DEFAULT_SOUND_VOLUME;
    musicVolume = DEFAULT_MUSIC_VOLUME;
}

void SoundManager::initSavedSettings() {
    _areAllSoundsMuted = switchedOff(SOUND_ON);
    _isMusicMuted = switchedOff(MUSIC_ON);
}

std::shared_ptr<SoundItem> SoundManager::getSoundItem(std::string_view name) {
    auto it = _soundsDict.find(name);
    // An item found here keeps the sound it was made with; the asset store is asked only when the
    // name is new.
    if (it != _soundsDict.end()) return it->second;
    auto item = std::make_shared<SoundItem>(std::string(name), _assetManager->getSound(name), *_device, *_clock);
    _soundsDict.emplace(std::string(name), item);
    return item;
}

std::vector<std::shared_ptr<SoundItem>> SoundManager::items() const {
    std::vector<std::shared_ptr<SoundItem>> list;
    list.reserve(_soundsDict.size());
    for (const auto& [name, item] : _soundsDict) list.push_back(item);
    return list;
}

void SoundManager::raise(const Event<SoundManagerEvent>& event, std::shared_ptr<SoundItem> item) {
    _events.dispatch(event, SoundManagerEvent{std::move(item)});
}

bool SoundManager::kindMuted(const SoundItem& item) const {
    // The hold adds to the music switch and does not touch effects: with the music switch on and
    // the hold set, a music item is muted while an effect still follows its own switch.
    return item.isMusic() ? _isMusicMuted || _isMusicHeld : _areAllSoundsMuted;
}

void SoundManager::clearAll() {
    // Passing false stops paused items too and sets no pausedByAll marks. The items are still in
    // the dictionary here, so listeners of the stop events can look them up.
    stopAllSounds(false);
    std::map<std::string, std::shared_ptr<SoundItem>, std::less<>> forgotten;
    // The dictionary is emptied before the items are destroyed, so a lookup made meanwhile creates
    // a fresh item instead of finding a dying one or disturbing the loop.
    forgotten.swap(_soundsDict);
    for (const auto& [name, item] : forgotten) item->destroy();
}

void SoundManager::playSound(std::string_view name, double startTime, int loops, bool asMusic) {
    const std::shared_ptr<SoundItem> item = getSoundItem(name);
    // The kind comes from the argument and not from kindMuted, because the item is told its kind
    // only by play() below and may still report that of an earlier play. Muting first keeps a
    // silenced sound from being heard at its start.
    item->setMuted(asMusic ? _isMusicMuted || _isMusicHeld : _areAllSoundsMuted);
    item->play(startTime, loops, asMusic ? musicVolume : soundVolume, asMusic);
    raise(SoundManagerEvent::SOUND_ITEM_PLAY_START, item);
}

void SoundManager::pauseSound(std::string_view name) {
    const std::shared_ptr<SoundItem> item = getSoundItem(name);
    item->setPausedByAll(false);
    pauseItem(item);
}

void SoundManager::stopSound(std::string_view name) {
    const std::shared_ptr<SoundItem> item = getSoundItem(name);
    item->setPausedByAll(false);
    stopItem(item);
}

void SoundManager::pauseItem(const std::shared_ptr<SoundItem>& item) {
    item->pause();
    raise(SoundManagerEvent::SOUND_ITEM_PAUSE, item);
}

void SoundManager::stopItem(const std::shared_ptr<SoundItem>& item) {
    item->stop();
    raise(SoundManagerEvent::SOUND_ITEM_STOP, item);
}

void SoundManager::playAllSounds(bool useCurrentlyPlayingOnly) {
    for (const auto& item : items()) {
        if (useCurrentlyPlayingOnly) {
            // Only marked items are started, and the mark is cleared so that a second call does
            // not start them again. With false, every item in the dictionary is played, even one
            // made by a mere query.
            if (!item->pausedByAll()) continue;
            item->setPausedByAll(false);
        }
        playSound(item->name(), 0, item->loops(), item->isMusic());
    }
    raise(SoundManagerEvent::PLAY_ALL);
}

void SoundManager::pauseAllSounds(bool useCurrentlyPlayingOnly) {
    for (const auto& item : items()) {
        if (useCurrentlyPlayingOnly) {
            if (item->paused()) continue;
            // Items already paused are passed over unmarked: if A plays and B was paused by name,
            // only A gets the mark, and playAllSounds(true) later starts A alone. The mark is set
            // before the pause event goes out, so its listeners already see isSoundPausedByAll as
            // true.
            item->setPausedByAll(true);
        }
        pauseItem(item);
    }
    raise(SoundManagerEvent::PAUSE_ALL);
}

void SoundManager::stopAllSounds(bool useCurrentlyPlayingOnly) {
    for (const auto& item : items()) {
        if (useCurrentlyPlayingOnly) {
            if (item->paused()) continue;
            // A stopped item carries the same mark as a paused one, so playAllSounds(true) starts
            // it again as well.
            item->setPausedByAll(true);
        }
        stopItem(item);
    }
    raise(SoundManagerEvent::STOP_ALL);
}

void SoundManager::muteKind(bool music, bool muted) {
    (music ? _isMusicMuted : _areAllSoundsMuted) = muted;
    // A write that fails is logged by the store; the switch holds for this run all the same.
    SharedObjectUtil::write(music ? MUSIC_ON : SOUND_ON, !muted);
    for (const auto& item : items()) {
        // The state is worked out afresh instead of passing `muted` on: unmuting music during a
        // hold must leave it silent. The saved value is the opposite of `muted`, since the keys
        // mean "on": muting music writes false, which switchedOff reads as off at the next start.
        if (item->isMusic() == music) item->setMuted(kindMuted(*item));
    }
}

void SoundManager::muteAllSounds() {
    // Affects effects only, whatever the name suggests; music has its own switch.
    muteKind(false, true);
    raise(SoundManagerEvent::MUTE_ALL_SOUNDS);
}

void SoundManager::unmuteAllSounds() {
    muteKind(false, false);
    raise(SoundManagerEvent::UNMUTE_ALL_SOUNDS);
}

void SoundManager::muteMusic() {
    muteKind(true, true);
    raise(SoundManagerEvent::MUTE_MUSIC);
}

void SoundManager::holdMusic(bool held) {
    // A hold is neither saved nor announced, and isMusicMuted() keeps giving the player's own
    // choice. Releasing it brings music back only if that switch allows it.
    _isMusicHeld = held;
    for (const auto& item : items()) {
        if (item->isMusic()) item->setMuted(kindMuted(*item));
    }
}

void SoundManager::unmuteMusic() {
    muteKind(true, false);
    raise(SoundManagerEvent::UNMUTE_MUSIC);
}

// This and the other queries by name go through getSoundItem, so asking about an unknown name also
// creates and keeps its item.
bool SoundManager::isSoundPaused(std::string_view name) { return getSoundItem(name)->paused(); }

bool SoundManager::isSoundPausedByAll(std::string_view name) { return getSoundItem(name)->pausedByAll(); }

bool SoundManager::isSoundPlaying(std::string_view name) { return getSoundItem(name)->isPlaying(); }

void SoundManager::fadeSound(std::string_view name, double fadeLength, double targetVolume, bool stopOnComplete) {
    const std::shared_ptr<SoundItem> item = getSoundItem(name);
    // With the item's kind muted no fade starts, and neither the fade event nor its completion is
    // raised.
    if (kindMuted(*item)) return;
    // Listening starts before the fade, so that even a fade ending at once is heard.
    item->listen(this, SoundManagerEvent::SOUND_ITEM_FADE_COMPLETE, &SoundManager::handleFadeComplete);
    item->fade(targetVolume, fadeLength, stopOnComplete);
    raise(SoundManagerEvent::SOUND_ITEM_FADE, item);
}

void SoundManager::handleFadeComplete(const SoundManagerEvent& event) {
    if (!event.soundItem) return;
    // Listening ends before the event is passed on. A listener that answers by starting a new fade
    // of the same sound then subscribes afresh, and that subscription is not removed here.
    event.soundItem->unlistenAll(*this);
    raise(SoundManagerEvent::SOUND_ITEM_FADE_COMPLETE, event.soundItem);
}

void SoundManager::setSoundVolume(std::string_view name, double volume) { getSoundItem(name)->setVolume(volume); }

double SoundManager::getSoundVolume(std::string_view name) { return getSoundItem(name)->volume(); }

double SoundManager::getSoundPosition(std::string_view name) { return getSoundItem(name)->channelPosition(); }

double SoundManager::getSoundDuration(std::string_view name) {
    const std::shared_ptr<SoundItem> item = getSoundItem(name);
    return item->sound() ? item->sound()->durationMs() : 0;
}

}  // namespace rez
