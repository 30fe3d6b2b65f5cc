#pragma once

#include <string_view>

#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

/// How a player's name is lettered where the two players face each other (the countdown, the match result): pale
/// letters over a soft dark shadow, readable on a dark panel or the dimmed table. The family follows the name's
/// characters; `size` is in design pixels, times the scale factor `sf`.
GradientTextLook playerNameLook(std::string_view name, double size, double sf);

}  // namespace rez
