#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class Random;
struct ServerEventData;

/// Supplies the one-line tip shown above the start-up progress bar. The back end sends the tips as a server
/// event; the latest list is kept in the local settings, so that the next start shows one before any call has
/// been made. Registered as "LoadingTipsController".
class LoadingTipsController final : public Wireable {
public:
    static constexpr std::string_view SETTINGS_KEY = "LoadingTips";
    static constexpr std::string_view TIPS_KEY = "tips";
    /// What the bar says until a list has ever come.
    static constexpr std::string_view DEFAULT_TIP = "Installing game...";

    LoadingTipsController();
    ~LoadingTipsController() override;

    void postConstruct() override;

    /// One tip of the stored list, each equally likely; the list of this run when the settings hold none, else
    /// the default.
    std::string getTip();

private:
    void onUpdateLoadingTips(const ServerEventData& data);

    Inject<EventDispatcher> _dispatcher;
    Inject<Random> _random;
    std::optional<std::vector<std::string>> _tips;
};

}  // namespace rez
