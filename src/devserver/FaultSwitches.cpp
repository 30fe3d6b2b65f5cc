#include "devserver/FaultSwitches.hpp"

#include <nlohmann/json.hpp>

namespace rez::devserver {

void FaultSwitches::answerStatus(int status, int calls) {
    _kind = Kind::Status;
    _status = status;
    _calls = calls;
}

void FaultSwitches::stall(int calls) {
    _kind = Kind::Stall;
    _calls = calls;
}

void FaultSwitches::sendGarbage(int calls) {
    _kind = Kind::Garbage;
    _calls = calls;
}

void FaultSwitches::clear() {
    _kind = Kind::None;
    _calls = 0;
}

FaultSwitches::Kind FaultSwitches::take(int& status) {
    if (_kind == Kind::None || _calls <= 0) return Kind::None;
    const Kind kind = _kind;
    status = _status;
    if (--_calls == 0) _kind = Kind::None;
    return kind;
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
    if (calls < 1) {
        reason = "\"calls\" must be at least 1";
        return false;
    }
    if (request.contains("status")) {
        const int status = request.value("status", 0);
        if (status < 400 || status > 599) {
            reason = "\"status\" must be an error status";
            return false;
        }
        answerStatus(status, calls);
    } else if (request.value("stall", false)) {
        stall(calls);
    } else if (request.value("garbage", false)) {
        sendGarbage(calls);
    } else if (request.value("clear", false)) {
        clear();
    } else {
        reason = "no known fault: use \"status\", \"stall\", \"garbage\" or \"clear\"";
        return false;
    }
    return true;
}

}  // namespace rez::devserver
