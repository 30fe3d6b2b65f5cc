#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace rez::devserver {

/// Faults that tests switch on, each for a number of the calls that follow, of every method or of one.
///
/// An error status is answered before the call runs, so nothing is booked; a stall or garbage comes after it ran,
/// as when the reply to a booked call is lost on the way.
class FaultSwitches {
public:
    enum class Kind { None, Status, Stall, Garbage };
    /// What a garbage reply holds, always with status 200.
    enum class Garbage { NotJson, Empty, WrongShape };
    struct Fault {
        Kind kind = Kind::None;
        int status = 0;
        Garbage garbage = Garbage::NotJson;
    };

    /// `method` is a method code or a REST path ("/user/items"); empty means every call.
    void answerStatus(int status, int calls = 1, const std::string& method = {});
    void stall(int calls = 1, const std::string& method = {});
    void sendGarbage(Garbage garbage = Garbage::NotJson, int calls = 1, const std::string& method = {});
    void clear();

    /// The fault for a call of `method` now arriving, counted off; kind None when no switch is on for it.
    Fault take(const std::string& method);

    /// Switches faults from an admin request: {"status": 503, "calls": 2, "method": "sud"}, {"stall": true},
    /// {"garbage": true}, {"garbage": "empty"} or {"garbage": "wrong_shape"}, or {"clear": true}; "calls" and
    /// "method" may go with each. False, with a reason, when the request names no fault this server knows.
    bool apply(const nlohmann::json& request, std::string& reason);

private:
    bool applyChecked(const nlohmann::json& request, std::string& reason);
    void arm(Fault fault, int calls, const std::string& method);

    Fault _fault;
    int _calls = 0;
    std::string _method;
};

}  // namespace rez::devserver
