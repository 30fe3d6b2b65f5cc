#include "platform/utils/common/SystemBrowser.hpp"

#include "engine/app/NativeApp.hpp"

namespace rez {

SystemBrowser::SystemBrowser() : _nativeApp(this) {}

SystemBrowser::~SystemBrowser() = default;

bool SystemBrowser::navigateToURL(const std::string& address) { return _nativeApp->openAddress(address); }

}  // namespace rez
