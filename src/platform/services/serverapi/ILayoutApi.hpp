#pragma once

#include <string>

namespace rez {

/// The back end's call that names where a live layout lies ("ApiService").
class ILayoutApi {
public:
    virtual ~ILayoutApi() = default;

    /// Asks for the address of the layout with this id ("gls"); the answer comes as "layout url loaded" or
    /// "layout url failed".
    virtual void getLayout(const std::string& layoutId) = 0;
};

}  // namespace rez
