#pragma once

#include <memory>
#include <vector>

#include "engine/geom/Geometry.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/BlendMode.hpp"
#include "engine/render/Vertex.hpp"

namespace rez {

class Effect;
class GpuTexture;
class ShaderProgram;

/// Counters of one frame, for the statistics overlay and the benchmarks.
struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
};

/// The one order-preserving batcher: quads are drawn in the order they come, and consecutive
/// quads that share texture, blend mode, effect and clip go to the GPU in one call.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Where the stage lies in the window, in window pixels: the rest are bars.
    void setWindow(int windowWidth, int windowHeight, Rect stageInWindow);

    /// Starts a frame on the window's back buffer for a stage of the given size.
    void beginFrame(int stageWidth, int stageHeight, Rgb clearColor);
    void endFrame();

    /// Draws into a texture until the matching pop; its pixel (0, 0) is the top left.
    void pushRenderTarget(GpuTexture& target, bool clear);
    void popRenderTarget();

    /// Clips what follows to a rectangle in the current target's pixels, within any outer clip.
    void pushClip(const Rect& rect);
    void popClip();

    /// Adds a quad: corners top left, top right, bottom left, bottom right. A released texture draws nothing.
    void drawQuad(GpuTexture* texture, const Vertex* corners, BlendMode blend, Effect* effect = nullptr);
    void flush();

    /// Reads back a rectangle of the current target, rows top first.
    Bitmap readPixels(int x, int y, int width, int height);

    const RenderStats& frameStats() const { return _frameStats; }
    const RenderStats& lastFrameStats() const { return _lastFrameStats; }

    /// A 1 x 1 white texture, for coloured quads, so that they batch with pictures.
    GpuTexture& whiteTexture() { return *_white; }

private:
    struct Target {
        GpuTexture* texture;  // none for the window
        int width;
        int height;
        std::vector<Rect> clips;
    };
    void applyTarget();
    void applyClip();
    void applyBlend(BlendMode mode);

    std::vector<Vertex> _vertices;
    std::vector<Target> _targets;
    std::unique_ptr<ShaderProgram> _standard;
    std::shared_ptr<GpuTexture> _white;
    GpuTexture* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Normal;
    Effect* _batchEffect = nullptr;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _buffersGeneration = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
    Rect _stageInWindow;
    RenderStats _frameStats;
    RenderStats _lastFrameStats;
};

}  // namespace rez
