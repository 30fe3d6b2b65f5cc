#include "platform/utils/common/JavascriptUtil.hpp"

namespace rez {

void JavascriptUtil::addCallback(std::string_view, const Owner&, const std::function<void()>&) {
    // No host page on a device: the one caller, the exit handling, is reached through the native exit instead.
}

}  // namespace rez
