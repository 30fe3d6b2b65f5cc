#include "platform/enums/E_Enum.hpp"

#include "platform/utils/common/AssertBridge.hpp"

namespace rez {

void E_Enum::reportOutOfRange() { AssertBridge::assert_(false, "Out of range"); }

}  // namespace rez
