/*
 * Builds and prints the description of a pending time-out action, whose kind is kept by address
 * and so must outlive it.
 */
#include "platform/timeouts/TimeOutActionInfo.hpp"

#include <utility>

namespace rez {

TimeOutActionInfo TimeOutActionInfo::create(const E_TimeOutActions& action, std::string userData) {
    return TimeOutActionInfo{&action, std::move(userData)};
}

std::string TimeOutActionInfo::toString() const {
    // A null action adds no name: user data "7" alone gives " 7", blank included.
    std::string text = action != nullptr ? action->toString() : std::string();
    if (!userData.empty()) text += " " + userData;
    return text;
}

}  // namespace rez
