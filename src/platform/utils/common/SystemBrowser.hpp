#pragma once

#include "engine/wiring/Inject.hpp"
#include "platform/utils/common/IBrowser.hpp"

namespace rez {

class NativeApp;

/// The system's browser, reached through the native application, which refuses anything but web, mail and
/// store addresses.
class SystemBrowser final : public Wireable, public IBrowser {
public:
    SystemBrowser();
    ~SystemBrowser() override;

    bool navigateToURL(const std::string& address) override;

private:
    Inject<NativeApp> _nativeApp;
};

}  // namespace rez
