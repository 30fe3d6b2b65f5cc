#pragma once

#include <string>

namespace rez {

/// Opens web pages, and the store's pages, in the system's own program.
class IBrowser {
public:
    virtual ~IBrowser() = default;

    /// Opens `address` in a window of its own; false when the system could not.
    virtual bool navigateToURL(const std::string& address) = 0;

protected:
    IBrowser() = default;
    IBrowser(const IBrowser&) = default;
    IBrowser& operator=(const IBrowser&) = default;
};

}  // namespace rez
