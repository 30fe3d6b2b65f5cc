#pragma once

namespace rez::test {

/// Registers the game's three face aliases from the system's font packages, once per test program.
void registerFaces();

}  // namespace rez::test
