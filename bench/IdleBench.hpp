#pragma once

namespace rez::bench {

/// The game's own processor use while it shows a still table in a real window: a practice table that waits for
/// the player, on a virtual X display under a window manager, with the machine's GL driver. Prints
/// `idle.cpu_percent` (processor time over wall time, in percent of one core); skips the figure with a word when
/// the display programs are missing. False when the game never reached the table.
bool runIdleBench();

}  // namespace rez::bench
