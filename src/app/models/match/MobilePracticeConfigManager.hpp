#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "rules/Spread.hpp"

namespace rez {

class AppFolders;
class BindingRegistry;
class ILogger;
class IMatchSession;

/// Reads the spreads that ship with the game once at start-up, for practice and the tutorial games;
/// registered as "PracticeConfigManager". A file that is missing, or that the spread check refuses, is left out.
class MobilePracticeConfigManager : public Wireable {
public:
    static constexpr std::string_view SPREADS_FOLDER = "assets/spreads/";
    static constexpr std::string_view SPREAD_EXT = ".json";
    /// The stored spreads by file name, in the order they are listed.
    static constexpr std::array<std::string_view, 8> EMBEDDED_SPREAD_KEYS{
        "tutorial-1",
        "tutorial-2",
        "spread_555c8ab6d79328257cccc566",
        "spread_555d7af0d793280ba48db1bb",
        "spread_555da01dd7932803f4308aaa",
        "spread_555dc325d7932803f4308aaf",
        "spread_556ef6a3d793281cd40231a0",
        "spread_571653f4216fc820ac59ad85",
    };

    MobilePracticeConfigManager();
    ~MobilePracticeConfigManager() override;

    /// Reads the spreads, then tells that practice can be played.
    void postConstruct() override;

    /// The spreads read, in key order. They are shared: a match plays on a copy.
    const std::vector<rules::Spread>& layouts() const { return _layoutsConfig; }

private:
    std::shared_ptr<ILogger> _log;
    std::vector<rules::Spread> _layoutsConfig;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<AppFolders> _folders;
    Inject<BindingRegistry> _bindings;
    Inject<IMatchSession> _match;
};

}  // namespace rez
