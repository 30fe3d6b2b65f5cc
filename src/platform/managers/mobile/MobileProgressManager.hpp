#pragma once

#include "platform/managers/web/ProgressManager.hpp"

namespace rez {

class EncryptedStore;

/// The device build of the economy journal: the player's state and waiting records go to the encrypted store only.
class MobileProgressManager final : public ProgressManager {
public:
    explicit MobileProgressManager(EncryptedStore& store);
    ~MobileProgressManager() override;
};

}  // namespace rez
