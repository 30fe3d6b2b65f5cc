#pragma once

namespace rez::bench {

/// Moves and turns ten thousand small sprites of one atlas, through the display tree and through a
/// bare GL loop, and prints the figures. Returns false when there is no GL context.
bool runSpritesBench();

}  // namespace rez::bench
