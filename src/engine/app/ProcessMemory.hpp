#pragma once

namespace rez {

/// How the process's allocator treats the large blocks the game keeps making and freeing: decoded pictures, glyph
/// pages, sound buffers, a screen's drawn texts. By default the allocator raises the size from which it maps a block
/// on its own whenever such a block is freed, after which the next ones land in its heaps, where a freed block can
/// only be reused, never given back: every match would leave the process a few megabytes larger. Call it once, first
/// thing in `main`, before any thread starts.
void keepLargeBlocksReturnable();

}  // namespace rez
