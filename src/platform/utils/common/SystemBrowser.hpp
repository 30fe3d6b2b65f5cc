#pragma once

#include "engine/wiring/Inject.hpp"
#include "platform/utils/common/IBrowser.hpp"

namespace rez {

class ILinkOpener;

/// The system's browser, reached through the device's link opener, which refuses anything but web, mail and store
/// links.
class SystemBrowser final : public Wireable, public IBrowser {
public:
    SystemBrowser();
    ~SystemBrowser() override;

    bool navigateToURL(const std::string& address) override;

private:
    Inject<ILinkOpener> _links;
};

}  // namespace rez
