#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class ISoundManager;
class SettingsSwitcher;
struct SwitcherTriggered;

/// The base of the settings panels of the table and the lobby: the sound and the music switch, which start from
/// the sound manager's state and ask for "mute sound" and "mute music" when flipped. A subclass makes the two
/// switches, then calls `initSwitchers`.
class AbstractSettingsWidget : public AbstractWidget {
public:
    explicit AbstractSettingsWidget(std::string viewToken);
    ~AbstractSettingsWidget() override;

    void preDestroy() override;

    const std::shared_ptr<SettingsSwitcher>& soundSwitcher() const { return _soundSwitcher; }
    const std::shared_ptr<SettingsSwitcher>& musicSwitcher() const { return _musicSwitcher; }

protected:
    /// Each switch is on while its kind of sound is not muted; then their flips are heard, once however often
    /// this runs.
    void initSwitchers();

    std::shared_ptr<SettingsSwitcher> _soundSwitcher;
    std::shared_ptr<SettingsSwitcher> _musicSwitcher;

private:
    void onSoundSwitch(const SwitcherTriggered& event);
    void onMusicSwitch(const SwitcherTriggered& event);

    Owner _switches;
    Inject<ISoundManager> _soundManager;
};

}  // namespace rez
