#include "app/views/common/tournament/FinalTree.hpp"

namespace rez {

// The same pieces as a semi-final's, set further apart, with two stretched lengths of vertical line between them.
const BracketTree::Tables FinalTree::TABLES{
    "treeMID",
    {{"treeTOP", 0, 0},
     {"treeVertSlice", 0.91, 1, false, 58},
     {"treeMID", 0.91, 3.05},
     {"treeVertSlice", 0.91, 3.05, true, 58},
     {"treeBOTT", 0, 5.1, true}},
    "treeMIDshine",
    {{"treeTOPshine", 0, 0},
     {"treeVertSliceShine", 0.81, 1, false, 58},
     {"treeMIDshine", 0.81, 2.9},
     {"treeVertSliceShine", 0.81, 2.9, true, 59},
     {"treeBOTTshine", 0, 4.8, true}},
    {0,
     5,
     {{{0.7, 64, {}}, {1, {}, 113}, {0.1, 68, 115}, {0.7, 130, {}}}},
     {{{0, 2, 68, 8, 6}, {60, 6, 8, 110, 6}, {60, 112, 68, 8, 8}}}},
    {0,
     228,
     {{{0.7, 64, {}}, {1, {}, 123}, {0.1, 70, 117}, {0.7, 130, {}}}},
     {{{0, 222, 68, 8, 6}, {60, 115, 8, 110, 6}, {60, 114, 68, 8, 8}}}},
};

}  // namespace rez
