#pragma once

#include <vector>

namespace rez {

/// One cut-out of a tutorial's dim, in screen pixels (origin at the screen's top left). A hole with a radius is a
/// disc centred on (x, y); otherwise it is a rectangle whose top left is (x, y), its corners rounded by an ellipse of
/// `cornerRadius` by `cornerRadius`. The rectangles of `holesInHoles` (same frame, same corner rule) are dimmed
/// again where they fall inside the hole: a card lying over the one the hole shows stays in the shade.
struct TutorialHole {
    double x = 0;
    double y = 0;
    double radius = 0;
    double width = 0;
    double height = 0;
    double cornerRadius = 0;
    std::vector<TutorialHole> holesInHoles;

    bool round() const { return radius != 0; }
};

}  // namespace rez
