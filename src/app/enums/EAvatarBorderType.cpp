/*
 * Finds a border's picture name by comparing addresses with the constants, not by comparing their
 * names.
 */
#include "app/enums/EAvatarBorderType.hpp"

#include "platform/utils/common/Assert.hpp"

namespace rez {

std::string_view EAvatarBorderType::toAssetName() const {
    if (this == &GREY) return "tournament_avatar_grey";
    if (this == &GOLD) return "tournament_avatar_gold";
    Assert::assertTrue(false, "unexpected value!");
    return {};
}

}  // namespace rez
