#pragma once

#include <string>
#include <string_view>

namespace rez {

/// Joins the letters of an Arabic text by writing each in its contextual presentation form.
class Arabic {
public:
    /// The shaped copy of a text given in display order (left to right as drawn), with as many
    /// characters as it had. Characters other than the 34 joining letters are copied unchanged.
    static std::string fix(std::string_view str);
};

}  // namespace rez
