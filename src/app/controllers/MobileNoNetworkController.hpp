#pragma once

#include "app/controllers/NoNetworkController.hpp"

namespace rez {

/// The connection supervision of phones and tablets, which share their popups: the component
/// "NoNetworkController".
class MobileNoNetworkController final : public NoNetworkController {
public:
    MobileNoNetworkController();
    ~MobileNoNetworkController() override;

    /// The live countdown and result popups of the device that the supervision tells apart.
    static SupervisedPopups devicePopups();
};

}  // namespace rez
