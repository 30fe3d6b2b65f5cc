/*
 * Holds a single armed fault with the number of calls left and the method it is meant for. `apply`
 * turns an admin request into one of the public switches, and `take` hands the fault to arriving
 * calls until the count runs out.
 */
#include "devserver/FaultSwitches.hpp"

#include <nlohmann/json.hpp>

namespace rez::devserver {

// There is one slot, so arming a second fault drops the first together with its remaining calls.
void FaultSwitches::arm(Fault fault, int calls, const std::string& method) {
    _fault = fault;
    _calls = calls;
    _method = method;
}

void FaultSwitches::answerStatus(int status, int calls, const std::string& method) {
    arm({Kind::Status, status, Garbage::NotJson}, calls, method);
}

void FaultSwitches::stall(int calls, const std::string& method) { arm({Kind::Stall, 0, Garbage::NotJson}, calls, method); }

void FaultSwitches::sendGarbage(Garbage garbage, int calls, const std::string& method) {
    arm({Kind::Garbage, 0, garbage}, calls, method);
}

void FaultSwitches::clear() { arm({}, 0, {}); }

FaultSwitches::Fault FaultSwitches::take(const std::string& method) {
    if (_fault.kind == Kind::None || _calls <= 0) return {};
    // A call of another method leaves the count as it is, so the fault waits for the method it was
    // armed for.
    if (!_method.empty() && _method != method) return {};
    // Copied first because `clear` resets `_fault`. With 2 calls armed, two matching calls get the
    // fault, and the second one also switches it off.
    const Fault fault = _fault;
    if (--_calls == 0) clear();
    return fault;
}

bool FaultSwitches::apply(const nlohmann::json& request, std::string& reason) {
    if (!request.is_object()) {
        reason = "the request is not a JSON object";
        return false;
    }
    // A member of the wrong type is a request this server does not understand, not a reason to fail.
    try {
        return applyChecked(request, reason);
    } catch (const nlohmann::json::exception&) {
        reason = "a member has the wrong type";
        return false;
    }
}

bool FaultSwitches::applyChecked(const nlohmann::json& request, std::string& reason) {
    const int calls = request.value("calls", 1);
    const std::string method = request.value("method", "");
    // Refusals come before anything is armed, so a refused request leaves an earlier fault in
    // place. The count is checked for "clear" as well.
    if (calls < 1) {
        reason = "\"calls\" must be at least 1";
        return false;
    }
    // The first branch that fits wins: a request with both "status" and "stall" arms the status
    // only. A "stall" of false counts as absent.
    if (request.contains("status")) {
        const int status = request.value("status", 0);
        if (status < 400 || status > 599) {
            reason = "\"status\" must be an error status";
            return false;
        }
        answerStatus(status, calls, method);
    } else if (request.value("stall", false)) {
        stall(calls, method);
    } else if (request.contains("garbage")) {
        const nlohmann::json& garbage = request["garbage"];
        // A value of false matches none of these and is refused; it does not switch garbage off.
        if (garbage == true || garbage == "not_json") {
            sendGarbage(Garbage::NotJson, calls, method);
        } else if (garbage == "empty") {
            sendGarbage(Garbage::Empty, calls, method);
        } else if (garbage == "wrong_shape") {
            sendGarbage(Garbage::WrongShape, calls, method);
        } else {
            reason = "\"garbage\" is true, \"not_json\", \"empty\" or \"wrong_shape\"";
            return false;
        }
    } else if (request.value("clear", false)) {
        clear();
    } else {
        reason = "no known fault: use \"status\", \"stall\", \"garbage\" or \"clear\"";
        return false;
    }
    return true;
}

}  // namespace rez::devserver
