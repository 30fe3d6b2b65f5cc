#pragma once

#include "platform/managers/web/NetworkManager.hpp"

namespace rez {

/// The connectivity flag on a device; the device's network information is all it needs, and the base has it.
class MobileNetworkManager final : public NetworkManager {
public:
    using NetworkManager::NetworkManager;
};

}  // namespace rez
