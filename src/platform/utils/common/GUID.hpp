#pragma once

#include <string>

namespace rez {

class Random;

/// Unique ids for things the game starts and the back end files, such as a rewarded video's transaction.
class GUID {
public:
    GUID() = delete;

    /// A new id: 32 hexadecimal digits in the usual five groups, drawn from `random`.
    static std::string create(Random& random);
};

}  // namespace rez
