#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// The look of a seat on the bracket map: grey while waiting or beaten, gold for a winner.
class EAvatarBorderType final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "EAvatarBorderType";

    static const EAvatarBorderType GREY;
    static const EAvatarBorderType GOLD;

    static const std::array<const EAvatarBorderType*, 2> CONSTANTS;

    /// The seat's picture in the "tournament-map" atlas; empty, with an assertion line, for a value that is none of
    /// the constants.
    std::string_view toAssetName() const;

private:
    using E_Enum::E_Enum;
};

inline constexpr EAvatarBorderType EAvatarBorderType::GREY{"GREY"};
inline constexpr EAvatarBorderType EAvatarBorderType::GOLD{"GOLD"};

inline constexpr std::array<const EAvatarBorderType*, 2> EAvatarBorderType::CONSTANTS{&GREY, &GOLD};
static_assert(E_Enum::namesAreDistinct<EAvatarBorderType>());

}  // namespace rez
