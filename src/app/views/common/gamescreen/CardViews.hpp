#pragma once

#include <map>
#include <memory>

namespace rez {

class OneSidedCard;

/// The table's card views by card id: one registry for the table's whole life, emptied and refilled in place at
/// each deal, so that those who are handed it see every deal.
using CardViews = std::map<int, std::shared_ptr<OneSidedCard>>;

}  // namespace rez
