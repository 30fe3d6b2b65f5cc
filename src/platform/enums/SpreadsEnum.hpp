#pragma once

#include <array>
#include <string_view>

namespace rez {

/// The names of the layouts shipped inside the application. A practice layout's name is "spread_"
/// followed by its 24-digit id on the back end.
class SpreadsEnum final {
public:
    SpreadsEnum() = delete;

    static constexpr std::string_view TUTORIAL_SPREAD_1 = "tutorial-1";
    static constexpr std::string_view TUTORIAL_SPREAD_2 = "tutorial-2";
    static constexpr std::string_view PRACTICE_SPREAD_1 = "spread_555c8ab6d79328257cccc566";
    static constexpr std::string_view PRACTICE_SPREAD_2 = "spread_555d7af0d793280ba48db1bb";
    static constexpr std::string_view PRACTICE_SPREAD_3 = "spread_555da01dd7932803f4308aaa";
    static constexpr std::string_view PRACTICE_SPREAD_4 = "spread_555dc325d7932803f4308aaf";
    static constexpr std::string_view PRACTICE_SPREAD_5 = "spread_556ef6a3d793281cd40231a0";
    static constexpr std::string_view PRACTICE_SPREAD_6 = "spread_571653f4216fc820ac59ad85";

    /// Every stored layout, in the order they are read: the two tutorial games, then the practice layouts.
    static constexpr std::array<std::string_view, 8> ALL = {TUTORIAL_SPREAD_1, TUTORIAL_SPREAD_2, PRACTICE_SPREAD_1,
                                                            PRACTICE_SPREAD_2, PRACTICE_SPREAD_3, PRACTICE_SPREAD_4,
                                                            PRACTICE_SPREAD_5, PRACTICE_SPREAD_6};
};

}  // namespace rez
