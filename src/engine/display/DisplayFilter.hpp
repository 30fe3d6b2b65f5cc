#pragma once

namespace rez {

class DisplayObject;
class Renderer;
struct RenderState;

/// Draws a whole subtree through an off-screen picture and an effect (a colour matrix, a blur).
class DisplayFilter {
public:
    virtual ~DisplayFilter() = default;
    /// Draws `object` (by calling its `render`) with the filter applied.
    virtual void render(DisplayObject& object, Renderer& renderer, const RenderState& state) = 0;
    /// Frees the off-screen pictures; they are made again when needed.
    virtual void dispose() {}
};

}  // namespace rez
