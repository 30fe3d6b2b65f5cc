#pragma once

#include "engine/core/Event.hpp"

namespace rez {

/// Whether the back end's configuration lets this player use the debug tools.
struct DebugPermission {
    bool isDebug = false;
};

namespace DebugPermissionEvent {
/// Raised after every login reply that was applied.
inline constexpr Event<DebugPermission> ON_DEBUG_PERMISSION_AFFECTED{"on_debug_permission_affected"};
}  // namespace DebugPermissionEvent

}  // namespace rez
