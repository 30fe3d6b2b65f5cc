#pragma once

#include <string>
#include <string_view>

namespace rez {

/// Hands a link to the system's own program for it (a browser, a mail program, the application store).
///
/// Links come from the back end's configuration, so only web, mail and store links are ever passed on, whole and
/// as one argument: nothing the system could read as a local file, a program, an option or a second argument.
class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;

    /// Opens `link` when it may leave the game; false when it was refused or the system could not take it.
    bool open(const std::string& link);

    /// An "http" or "https" link with its "//", a "mailto" link with an address, or a "market" store link; with no
    /// blank or control character anywhere. Schemes are compared without case.
    static bool isAllowed(std::string_view link);

protected:
    ILinkOpener() = default;
    ILinkOpener(const ILinkOpener&) = default;
    ILinkOpener& operator=(const ILinkOpener&) = default;

    /// Passes an allowed link on; false when that failed.
    virtual bool launch(const std::string& link) = 0;
};

}  // namespace rez
