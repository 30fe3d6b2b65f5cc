/*
 * Finds a tracking constant by its exact, case-sensitive declared name, scanning `CONSTANTS` in
 * order; null without a match.
 */
#include "platform/enums/AppTrackingEventsEnum.hpp"

namespace rez {

const AppTrackingEventsEnum* AppTrackingEventsEnum::fromText(std::string_view text) {
    for (const AppTrackingEventsEnum* constant : CONSTANTS) {
        if (constant->Text() == text) return constant;
    }
    return nullptr;
}

}  // namespace rez
