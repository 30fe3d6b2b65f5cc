/*
 * Sets the sound and music switches from the sound manager's mute state and turns each later flip
 * into a mute request on the dispatcher. The sound manager is only read here; the flips never
 * change it directly.
 */
#include "app/views/common/widgets/AbstractSettingsWidget.hpp"

#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"

namespace rez {

AbstractSettingsWidget::AbstractSettingsWidget(std::string viewToken)
    : AbstractWidget(std::move(viewToken)), _soundManager(this, "SoundManager") {}

AbstractSettingsWidget::~AbstractSettingsWidget() = default;

void AbstractSettingsWidget::initSwitchers() {
    // With either switch missing, neither is set or heard.
    if (!_soundSwitcher || !_musicSwitcher) return;
    // A panel that adds rows calls this again: the switches are then heard once, not twice.
    _switches.endRegistrations();
    // Setting a switch raises no event, so the starting state sends no mute request.
    _soundSwitcher->setIsPressed(!_soundManager->areAllSoundsMuted());
    _musicSwitcher->setIsPressed(!_soundManager->isMusicMuted());
    _soundSwitcher->listen(_switches, SettingsSwitcher::TRIGGERED,
                           [this](const SwitcherTriggered& event) { onSoundSwitch(event); });
    _musicSwitcher->listen(_switches, SettingsSwitcher::TRIGGERED,
                           [this](const SwitcherTriggered& event) { onMusicSwitch(event); });
}

void AbstractSettingsWidget::preDestroy() {
    AbstractWidget::preDestroy();
    // The handlers capture this widget, so they end before it lets go of the switches.
    _switches.endRegistrations();
    _soundSwitcher.reset();
    _musicSwitcher.reset();
}

void AbstractSettingsWidget::onSoundSwitch(const SwitcherTriggered& event) {
    // On means not muted: a flip to on (true) sends MuteChange{false}.
    _dispatcher->dispatch(PlatformEvent::MUTE_SOUND, MuteChange{!event.isPressed});
}

void AbstractSettingsWidget::onMusicSwitch(const SwitcherTriggered& event) {
    _dispatcher->dispatch(PlatformEvent::MUTE_MUSIC, MuteChange{!event.isPressed});
}

}  // namespace rez
