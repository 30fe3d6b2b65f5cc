#pragma once

#include <string>

#include "app/views/common/tournament/BracketTree.hpp"

namespace rez {

/// The bracket lines from two quarter-finals to their semi-final.
class SemiFinalTree final : public BracketTree {
public:
    /// The reveal of a branch takes 2.2 s.
    static const Tables TABLES;

    explicit SemiFinalTree(std::string viewToken) : BracketTree(std::move(viewToken), TABLES) {}
};

}  // namespace rez
