/*
 * Turns a seat size into a drawing scale, recognising the constants by their addresses.
 */
#include "app/enums/EAvatarSize.hpp"

#include "platform/utils/common/Assert.hpp"

namespace rez {

double EAvatarSize::toScaleVal() const {
    if (this == &BIG) return 1;
    if (this == &MEDIUM) return 0.7;
    if (this == &SMALL) return 0.6;
    Assert::assertTrue(false, "EAvatarSize unexpected value! " + toString());
    return 1;
}

}  // namespace rez
