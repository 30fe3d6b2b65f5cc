#pragma once

namespace rez::bench {

/// Solves every spread the build ships or deals for the development server (the stored spreads and the pool in
/// the program folder's assets/spreads) and prints the slowest and the middle solve and the most positions one
/// search looked at. Returns false when a spread cannot be read or won.
bool runSpreadsBench();

}  // namespace rez::bench
