#pragma once

namespace rez::bench {

/// Plays a practice match through the real game at 1920 x 1080, with the shipped assets: a first start logs a guest
/// in against the development server, a second start offline takes the practice offer to the table, and the match
/// is played by touch to its end. Prints `table.engine_ms_p99` (the 99th percentile of the engine's own time per
/// frame, the GL driver's left out), `table.draw_calls_max` (the most draw calls of one frame) and `table.rss_mb`
/// (the resident set after the match), with a few figures that explain them. False when the match cannot be played.
bool runTableBench();

}  // namespace rez::bench
