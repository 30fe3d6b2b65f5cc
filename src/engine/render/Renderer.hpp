#pragma once

#include <memory>
#include <string>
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
    int displayObjects = 0;
};

/// The one order-preserving batcher: quads are drawn in the order they come, and consecutive
/// quads that share texture, blend mode, effect, sampling and clip go to the GPU in one call.
class Renderer {
public:
    /// What the current GL context offers: its driver's description and the largest texture side.
    struct GpuInfo {
        std::string description;
        int maxTextureSize = 0;
    };
    static GpuInfo gpuInfo();

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Where the stage lies in the window, in window pixels: the rest are bars.
    void setWindow(int windowWidth, int windowHeight, Rect stageInWindow);

    /// Starts a frame on the window's back buffer for a stage of the given size.
    void beginFrame(int stageWidth, int stageHeight, Rgb clearColor);
    void endFrame();

    /// Draws into a texture until the matching pop; its pixel (0, 0) is the top left. Works inside
    /// a frame and outside one (a picture drawn once, at build time).
    void pushRenderTarget(GpuTexture& target, bool clear);
    void popRenderTarget();
    /// Size in pixels of what is drawn into now: a render target, or the stage inside a frame.
    int targetWidth() const { return _targets.empty() ? 0 : _targets.back().width; }
    int targetHeight() const { return _targets.empty() ? 0 : _targets.back().height; }

    /// Clips what follows to a rectangle in the current target's pixels, within any outer clip.
    void pushClip(const Rect& rect);
    void popClip();

    /// Adds a quad: corners top left, top right, bottom left, bottom right. A released texture draws nothing.
    void drawQuad(GpuTexture* texture, const Vertex* corners, BlendMode blend, Effect* effect = nullptr);
    /// Room for the four corners of one more quad, in the order of `drawQuad`; none for a released texture.
    Vertex* appendQuad(GpuTexture* texture, BlendMode blend, Effect* effect = nullptr);
    /// Quads added while this is on are sampled texel by texel, whatever their texture's smoothing: an atlas
    /// is shared, so one picture drawn sharp must not change how its neighbours are drawn.
    void setSharpSampling(bool sharp) { _sharp = sharp; }
    void flush();

    /// Reads back a rectangle of the current target, rows top first.
    Bitmap readPixels(int x, int y, int width, int height);

    /// Counts one display object drawn this frame.
    void countDisplayObject() { ++_frameStats.displayObjects; }
    const RenderStats& frameStats() const { return _frameStats; }
    const RenderStats& lastFrameStats() const { return _lastFrameStats; }

    /// A 1 x 1 white texture, for coloured quads, so that they batch with pictures.
    GpuTexture& whiteTexture() { return *_white; }

    /// The vertex program of every batch, for effects to pair their fragment programs with.
    static const char* standardVertexSource();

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
    void prepareBuffers();

    std::unique_ptr<Vertex[]> _vertices;
    std::size_t _vertexCount = 0;
    std::vector<Target> _targets;
    std::unique_ptr<ShaderProgram> _standard;
    std::shared_ptr<GpuTexture> _white;
    GpuTexture* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Normal;
    Effect* _batchEffect = nullptr;
    bool _sharp = false;
    bool _batchSharp = false;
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
