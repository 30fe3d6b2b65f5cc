#pragma once

namespace rez {

/// The program's one foreground flag ("ActivityManager"), as its bound users see it.
class IForeground {
public:
    virtual ~IForeground() = default;

    /// Whether the game is in the foreground. Bound users follow this getter: it is announced on each change.
    virtual bool isActive() const = 0;
};

}  // namespace rez
