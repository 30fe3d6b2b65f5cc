#pragma once

#include <string>

#include "app/views/common/tournament/BracketTree.hpp"

namespace rez {

/// The bracket lines from the two semi-finals to the final, taller than a semi-final's.
class FinalTree final : public BracketTree {
public:
    /// The reveal of a branch takes 2.5 s.
    static const Tables TABLES;

    explicit FinalTree(std::string viewToken) : BracketTree(std::move(viewToken), TABLES) {}
};

}  // namespace rez
