#pragma once

namespace rez::bench {

/// Plays 50 live matches in one process against the development server's bots, at 1920 x 1080 with the shipped
/// assets, on virtual time: a guest logs in once, then each match goes from PLAY in the lobby through the table
/// and the result scene back to the lobby. After the 5th and the 50th match, in the lobby, it counts what lives.
/// Prints `soak.growth_mb` (the resident memory after the 50th less that after the 5th, the in-memory log's own
/// growth taken out), `soak.textures_delta`, `soak.listeners_delta`, `soak.tweens_delta`,
/// `soak.display_objects_delta` (each the 50th's count less the 5th's), `soak.matches` and `soak.rss_mb`, with a few
/// figures that explain them. False when a match cannot be played to its end.
bool runSoakBench();

}  // namespace rez::bench
