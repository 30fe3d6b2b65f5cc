#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace rez::devserver {

/// Faults that tests switch on, each for a number of the calls that follow.
///
/// An error status is answered before the call runs, so nothing is booked; a stall or garbage comes after it ran,
/// as when the reply to a booked call is lost on the way.
class FaultSwitches {
public:
    enum class Kind { None, Status, Stall, Garbage };

    void answerStatus(int status, int calls = 1);
    void stall(int calls = 1);
    void sendGarbage(int calls = 1);
    void clear();

    /// The fault for the call now arriving, counted off; None when no switch is on.
    Kind take(int& status);

    /// Switches faults from an admin request: {"status": 503, "calls": 2}, {"stall": true}, {"garbage": true} or {"clear": true}.
    /// False, with a reason, when the request names no fault this server knows.
    bool apply(const nlohmann::json& request, std::string& reason);

private:
    bool applyChecked(const nlohmann::json& request, std::string& reason);

    Kind _kind = Kind::None;
    int _status = 0;
    int _calls = 0;
};

}  // namespace rez::devserver
