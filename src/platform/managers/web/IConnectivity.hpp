#pragma once

namespace rez {

/// The program's one connectivity flag ("NetworkManager"), as its bound users see it.
class IConnectivity {
public:
    virtual ~IConnectivity() = default;

    /// Whether the device is online. Bound users follow this getter: it is announced on each change.
    virtual bool isConnected() const = 0;
};

}  // namespace rez
