/*
 * Raises the out-of-range assertion on behalf of the lookup templates in the header.
 */
#include "platform/enums/E_Enum.hpp"

#include "platform/utils/common/Assert.hpp"

namespace rez {

void E_Enum::reportOutOfRange() { Assert::assertTrue(false, "Out of range"); }

}  // namespace rez
