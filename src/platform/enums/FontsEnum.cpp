/*
 * Picks one font family for a whole name, never for single characters.
 */
#include "platform/enums/FontsEnum.hpp"

#include "platform/utils/common/GuiUtil.hpp"

namespace rez {

std::string_view FontsEnum::chooseFontByString(std::string_view text) {
    return GuiUtil::isNotLaninAndNotCyrillic(text) ? ARIAL : PRIMARY;
}

}  // namespace rez
