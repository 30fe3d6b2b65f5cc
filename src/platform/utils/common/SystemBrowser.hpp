#pragma once

#include "platform/utils/common/IBrowser.hpp"

namespace rez {

class ILinkOpener;

/// The system's browser, reached through the device's link opener, which refuses anything but web, mail and store
/// links.
class SystemBrowser final : public IBrowser {
public:
    explicit SystemBrowser(ILinkOpener& links);
    ~SystemBrowser() override;
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

    bool navigateToURL(const std::string& address) override;

private:
    ILinkOpener& _links;
};

}  // namespace rez
