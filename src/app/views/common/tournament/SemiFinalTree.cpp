#include "app/views/common/tournament/SemiFinalTree.hpp"

namespace rez {

// The pieces stack straight: top, middle, bottom. The reveal runs along the incoming arm, the vertical line (down
// for the upper branch, up for the lower one), a short diagonal and the outgoing arm.
const BracketTree::Tables SemiFinalTree::TABLES{
    "treeMID",
    {{"treeTOP", 0, 0}, {"treeMID", 0.91, 1}, {"treeBOTT", 0, 1, true}},
    "treeMIDshine",
    {{"treeTOPshine", 0, 0}, {"treeMIDshine", 0.81, 1}, {"treeBOTTshine", 0, 1, true}},
    {0,
     5,
     {{{0.7, 64, {}}, {0.7, {}, 53}, {0.1, 68, 58}, {0.7, 130, {}}}},
     {{{0, 2, 68, 8, 6}, {60, 6, 8, 50, 6}, {60, 54, 68, 8, 8}}}},
    {0,
     114,
     {{{0.7, 64, {}}, {0.7, {}, 66}, {0.1, 70, 60}, {0.7, 130, {}}}},
     {{{0, 110, 68, 8, 6}, {60, 63, 8, 50, 6}, {60, 56, 68, 8, 8}}}},
};

}  // namespace rez
