/*
 * Turns the "game_server" part of an admin request into pending faults, drops or a layout, and
 * hands them out again through the take calls. A request is checked and stored by `apply`; nothing
 * happens until a take call collects it, and collecting uses it up. The class holds no lock of its
 * own, so callers on several threads must serialize their calls.
 */
#include "devserver/GameServerSwitches.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <utility>

namespace rez::devserver {

namespace {

constexpr std::array<std::pair<const char*, GameServerSwitches::Fault>, 5> FAULTS{{
    {"login_error", GameServerSwitches::Fault::LoginError},
    {"join_error", GameServerSwitches::Fault::JoinError},
    {"never_start", GameServerSwitches::Fault::NeverStart},
    {"never_end", GameServerSwitches::Fault::NeverEnd},
    {"bad_layout", GameServerSwitches::Fault::BadLayout},
}};

constexpr std::array<std::pair<const char*, GameServerSwitches::Drop>, 6> DROPS{{
    {"plain", GameServerSwitches::Drop::Plain},
    {"idle", GameServerSwitches::Drop::Idle},
    {"kick", GameServerSwitches::Drop::Kick},
    {"ban", GameServerSwitches::Drop::Ban},
    {"manual", GameServerSwitches::Drop::Manual},
    {"garbage", GameServerSwitches::Drop::Garbage},
}};

}  // namespace

// A garbage drop has no reason either, so it yields the same empty text as a plain one.
const char* GameServerSwitches::reasonOf(Drop how) {
    switch (how) {
        case Drop::Idle: return "idle";
        case Drop::Kick: return "kick";
        case Drop::Ban: return "ban";
        case Drop::Manual: return "manual";
        case Drop::Plain:
        case Drop::Garbage: break;
    }
    return "";
}

// One request carries out one order, tried as clear, layout, drop, then fault: with both "layout"
// and "drop" present, only the layout is stored. When `handled` comes back false, `reason` is left
// untouched.
bool GameServerSwitches::apply(const nlohmann::json& request, bool& handled, std::string& reason) {
    handled = request.is_object() && request.contains("game_server");
    if (!handled) return false;
    const nlohmann::json& order = request["game_server"];
    if (!order.is_object()) {
        reason = "\"game_server\" must be an object";
        return false;
    }
    if (order.value("clear", false) == true) {
        clear();
        return true;
    }
    // `order` is const, and operator[] on a const object requires the key to exist, so `contains`
    // goes first here and below.
    if (order.contains("layout")) {
        if (!order["layout"].is_string()) {
            reason = "\"layout\" must be a layout id";
            return false;
        }
        _layout = order["layout"].get<std::string>();
        return true;
    }
    if (order.contains("drop")) {
        DropOrder drop;
        bool known = false;
        for (const auto& [name, how] : DROPS) {
            // A value that is not a string equals none of the names and ends up refused as
            // unknown.
            if (order["drop"] == name) {
                drop.how = how;
                known = true;
            }
        }
        if (!known) {
            reason = "\"drop\" is \"plain\", \"idle\", \"kick\", \"ban\", \"manual\" or \"garbage\"";
            return false;
        }
        if (order.contains("uid")) {
            const nlohmann::json& uid = order["uid"];
            char* end = nullptr;
            const std::string text = uid.is_string() ? uid.get<std::string>() : std::string();
            const long long id = std::strtoll(text.c_str(), &end, 10);
            // A number such as 12 without quotes leaves `text` empty and is refused; "12x" stops
            // the parse at the x and is refused too.
            if (text.empty() || *end != '\0') {
                reason = "\"uid\" must be a player's id as text";
                return false;
            }
            drop.player = id;
        }
        _drops.push_back(drop);
        return true;
    }
    const nlohmann::json calls = order.value("calls", nlohmann::json(1));
    if (!calls.is_number_integer() || calls.get<int>() < 1) {
        reason = "\"calls\" must be at least 1";
        return false;
    }
    for (const auto& [name, fault] : FAULTS) {
        if (order.value(name, false) == true) {
            // Arming again replaces the count left over instead of adding to it.
            _armed[fault] = calls.get<int>();
            return true;
        }
    }
    reason =
        "no known game-server fault: use \"drop\", \"login_error\", \"join_error\", \"never_start\", \"never_end\", "
        "\"bad_layout\", \"layout\" or \"clear\"";
    return false;
}

void GameServerSwitches::clear() {
    _armed.clear();
    _drops.clear();
    _layout.reset();
}

std::optional<std::string> GameServerSwitches::takeLayout() { return std::exchange(_layout, std::nullopt); }

// Entries stay in the map only while occasions remain: armed with 2, the first call leaves 1, the
// second erases the entry and still returns true, the third returns false.
bool GameServerSwitches::take(Fault fault) {
    const auto found = _armed.find(fault);
    if (found == _armed.end()) return false;
    if (--found->second <= 0) _armed.erase(found);
    return true;
}

std::vector<GameServerSwitches::DropOrder> GameServerSwitches::takeDrops() { return std::exchange(_drops, {}); }

}  // namespace rez::devserver
