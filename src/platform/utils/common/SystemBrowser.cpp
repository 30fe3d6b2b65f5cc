/*
 * Passes each address on unchanged and returns the opener's answer; the opener is borrowed and
 * must outlive this object.
 */
#include "platform/utils/common/SystemBrowser.hpp"

#include "engine/services/ILinkOpener.hpp"

namespace rez {

SystemBrowser::SystemBrowser(ILinkOpener& links) : _links(links) {}

SystemBrowser::~SystemBrowser() = default;

bool SystemBrowser::navigateToURL(const std::string& address) { return _links.open(address); }

}  // namespace rez
