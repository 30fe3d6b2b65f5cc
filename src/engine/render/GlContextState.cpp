/*
 * Counts contexts and holds a current flag, which GPU objects check before they use or delete
 * their GL names.
 */
#include "engine/render/GlContextState.hpp"

namespace rez {

namespace {
unsigned g_generation = 0;
bool g_current = false;
}  // namespace

unsigned GlContextState::generation() { return g_generation; }
bool GlContextState::current() { return g_current; }
void GlContextState::contextCreated() {
    ++g_generation;
    g_current = true;
}
void GlContextState::contextDestroyed() { g_current = false; }

}  // namespace rez
