#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// How large a seat of the bracket map is drawn: the final's seats at full size, the earlier rounds' smaller.
class EAvatarSize final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "EAvatarSize";

    static const EAvatarSize BIG;
    static const EAvatarSize MEDIUM;
    static const EAvatarSize SMALL;

    static const std::array<const EAvatarSize*, 3> CONSTANTS;

    /// The scale of a seat of this size; 1, with an assertion line, for a value that is none of the constants.
    double toScaleVal() const;

private:
    using E_Enum::E_Enum;
};

inline constexpr EAvatarSize EAvatarSize::BIG{"BIG"};
inline constexpr EAvatarSize EAvatarSize::MEDIUM{"MEDIUM"};
inline constexpr EAvatarSize EAvatarSize::SMALL{"SMALL"};

inline constexpr std::array<const EAvatarSize*, 3> EAvatarSize::CONSTANTS{&BIG, &MEDIUM, &SMALL};
static_assert(E_Enum::namesAreDistinct<EAvatarSize>());

}  // namespace rez
