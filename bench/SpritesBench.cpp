/*
 * Draws the same moving sprites along two paths in one GL context, a tree of images and a
 * hand-written vertex loop, and compares their frame times. Each path steps its own motion data,
 * which starts out equal and advances equally often, so both draw the same scene. After a warm-up
 * the paths alternate in rounds of 60 frames, and every timed frame ends with glFinish so that its
 * GPU work is counted with it. The tree side also yields its draw calls, its allocations and the
 * time spent outside the driver's part.
 */
#include "SpritesBench.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "AllocationCounter.hpp"
#include "BenchTiming.hpp"
#include "engine/app/Window.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace rez::bench {

namespace {

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;
constexpr int SPRITES = 10'000;
constexpr int SPRITE_SIZE = 8;
constexpr int ATLAS_COLUMNS = 8;  // an atlas of 8 x 8 sprites, 64 pixels square
constexpr int WARM_UP_FRAMES = 60;
constexpr int ROUNDS = 6;
constexpr int FRAMES_PER_ROUND = 60;

/// Where every sprite is and how it moves; both paths move their own copy the same way.
struct Motion {
    // Parallel arrays: index i means the same sprite in all six, so they must stay equally long.
    std::vector<float> x, y, vx, vy, rotation, spin;

    Motion() {
        // The fixed seed gives every Motion the same start, which keeps the two paths comparable.
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // Dropping the low 8 bits leaves 24, which a float holds exactly; divided by 2^24 they
            // give a value from 0 up to, but not including, 1.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < SPRITES; ++i) {
            x.push_back(next() * SCREEN_WIDTH);
            y.push_back(next() * SCREEN_HEIGHT);
            // Speeds run from -2 to 2 pixels a frame: a draw of 0.75 gives 1.
            vx.push_back(next() * 4 - 2);
            vy.push_back(next() * 4 - 2);
            rotation.push_back(next() * 6.28f);
            spin.push_back(next() * 0.2f - 0.1f);
        }
    }

    void step(int i) {
        x[i] += vx[i];
        y[i] += vy[i];
        // The speed turns but the position is not clamped, so a sprite can be outside for a frame:
        // from 1279 at speed 2 it goes to 1281, turns, and is back at 1279 on the next step.
        if (x[i] < 0 || x[i] > SCREEN_WIDTH) vx[i] = -vx[i];
        if (y[i] < 0 || y[i] > SCREEN_HEIGHT) vy[i] = -vy[i];
        rotation[i] += spin[i];
    }
};

std::shared_ptr<Bitmap> makeAtlas() {
    const int side = ATLAS_COLUMNS * SPRITE_SIZE;
    auto atlas = std::make_shared<Bitmap>(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Cells count row by row: pixel (17, 9) is in column 2 of row 1, so cell 10. The
            // colours below stay within a byte, as the last cell, 63, gives 253 and 66, and the
            // last column gives 252.
            const int cell = (y / SPRITE_SIZE) * ATLAS_COLUMNS + x / SPRITE_SIZE;
            atlas->setPixel(x, y,
                            {static_cast<std::uint8_t>(64 + cell * 3), static_cast<std::uint8_t>(255 - cell * 3),
                             static_cast<std::uint8_t>(x * 4), 255});
        }
    }
    return atlas;
}

/// The same picture drawn by hand: one buffer, one upload and one draw call a frame.
class BareLoop {
public:
    // Needs a current GL context. The indices never change, so they are uploaded once here, while
    // the vertices are sized once and rewritten each frame.
    BareLoop(GpuTexture& atlas, const std::vector<UvRect>& regions) : _atlas(atlas), _regions(regions) {
        _vertices.resize(static_cast<std::size_t>(SPRITES) * 4);
        std::vector<std::uint16_t> indices;
        for (int q = 0; q < SPRITES; ++q) {
            // 10,000 sprites have 40,000 corners, so the highest index, 39,999, fits 16 bits.
            // Beyond 16,384 sprites the indices would wrap.
            const auto base = static_cast<std::uint16_t>(q * 4);
            // Two triangles share the edge between corners 1 and 2; sprite 1 gets 4, 5, 6, 5, 7,
            // 6.
            for (int corner : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<std::uint16_t>(base + corner));
        }
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    }
    ~BareLoop() {
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }

    // Transforms all corners on the processor, then sets the whole GL state again, because the
    // tree's renderer uses the same context between rounds.
    void frame(Motion& motion) {
        const float half = SPRITE_SIZE / 2.0f;
        const float size = SPRITE_SIZE;
        const std::uint32_t white = premultipliedColor(0xFFFFFF, 1.0f);
        for (int i = 0; i < SPRITES; ++i) {
            motion.step(i);
            const float cosine = std::cos(motion.rotation[i]), sine = std::sin(motion.rotation[i]);
            const float a = cosine, b = sine, c = -sine, d = cosine;
            // Moves the origin so that the sprite turns about its centre: unrotated at (100, 50)
            // the first corner is at (96, 46) and the last at (104, 54).
            const float tx = motion.x[i] - half * a - half * c, ty = motion.y[i] - half * b - half * d;
            const UvRect& uv = _regions[static_cast<std::size_t>(i) % _regions.size()];
            Vertex* v = &_vertices[static_cast<std::size_t>(i) * 4];
            v[0] = Vertex{tx, ty, uv.u0, uv.v0, white};
            v[1] = Vertex{a * size + tx, b * size + ty, uv.u1, uv.v0, white};
            v[2] = Vertex{c * size + tx, d * size + ty, uv.u0, uv.v1, white};
            v[3] = Vertex{a * size + c * size + tx, b * size + d * size + ty, uv.u1, uv.v1, white};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // The colours are premultiplied by alpha, so the source is added unscaled.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _program.use();
        // Scale in the first pair, offset in the second: x from 0 to 1280 becomes -1 to 1, and y
        // is flipped so that 0 is at the top.
        glUniform4f(_program.uniform("uProjection"), 2.0f / SCREEN_WIDTH, -2.0f / SCREEN_HEIGHT, -1.0f, 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _atlas.glName());
        glUniform1i(_program.uniform("uTexture"), 0);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glEnableVertexAttribArray(ATTRIBUTE_POSITION);
        glEnableVertexAttribArray(ATTRIBUTE_UV);
        glEnableVertexAttribArray(ATTRIBUTE_COLOR);
        // With a buffer bound to GL_ARRAY_BUFFER these pointers are byte offsets into it, so the
        // bind above has to come first.
        glVertexAttribPointer(ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(ATTRIBUTE_UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        // GL_TRUE maps the colour bytes from 0..255 to 0..1.
        glVertexAttribPointer(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        // The null pointer means offset 0 in the bound index buffer.
        glDrawElements(GL_TRIANGLES, SPRITES * 6, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    static constexpr const char* FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }
)";
    // Both references are borrowed: the texture and the regions must outlive this object.
    GpuTexture& _atlas;
    const std::vector<UvRect>& _regions;
    ShaderProgram _program{Renderer::standardVertexSource(), FRAGMENT};
    std::vector<Vertex> _vertices;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
};

/// The display-tree side: a stage of images, each a region of the one atlas.
class TreeLoop {
public:
    explicit TreeLoop(const std::vector<std::shared_ptr<Texture>>& regions)
        : _stage(std::make_shared<Stage>(SCREEN_WIDTH, SCREEN_HEIGHT)) {
        for (int i = 0; i < SPRITES; ++i) {
            auto image = std::make_shared<Image>(regions[static_cast<std::size_t>(i) % regions.size()]);
            // The pivot at the centre, (4, 4), matches the half-size offset of the bare loop.
            image->setPivot(SPRITE_SIZE / 2.0f, SPRITE_SIZE / 2.0f);
            // Raw pointers that own nothing; they rely on the stage keeping its children.
            _images.push_back(image.get());
            _stage->addChild(image);
        }
        _renderer.setWindow(SCREEN_WIDTH, SCREEN_HEIGHT, Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
    }

    /// Returns the milliseconds spent in engine code, the driver's calls left out.
    double frame(Motion& motion) {
        const auto start = Clock::now();
        for (int i = 0; i < SPRITES; ++i) {
            motion.step(i);
            Image& image = *_images[static_cast<std::size_t>(i)];
            image.setPosition(motion.x[i], motion.y[i]);
            image.setRotation(motion.rotation[i]);
        }
        const auto moved = Clock::now();
        // What Stage::renderStage does, split around the driver's parts: the clear that starts the
        // frame and the upload and drawing of the finished batch that ends it.
        _renderer.beginFrame(SCREEN_WIDTH, SCREEN_HEIGHT, 0x000000);
        const auto cleared = Clock::now();
        _stage->renderTree(_renderer, RenderState{});
        const auto batched = Clock::now();
        _renderer.endFrame();
        // Leaves out the span from moved to cleared, which is beginFrame, and all of endFrame.
        return msBetween(start, moved) + msBetween(cleared, batched);
    }

    const RenderStats& stats() const { return _renderer.frameStats(); }

private:
    std::shared_ptr<Stage> _stage;
    Renderer _renderer;
    std::vector<Image*> _images;
};

}  // namespace

bool runSpritesBench() {
    WindowOptions options;
    options.width = SCREEN_WIDTH;
    options.height = SCREEN_HEIGHT;
    options.visible = false;
    auto window = Window::open(options);
    if (!window) return false;

    auto atlasGpu = GpuTexture::fromBitmap(makeAtlas(), false);
    auto atlas = Texture::fromGpu(atlasGpu);
    std::vector<std::shared_ptr<Texture>> regions;
    std::vector<UvRect> uvs;
    for (int cell = 0; cell < ATLAS_COLUMNS * ATLAS_COLUMNS; ++cell) {
        // Cell 10 starts at (16, 8).
        const Rect area{static_cast<float>(cell % ATLAS_COLUMNS * SPRITE_SIZE),
                        static_cast<float>(cell / ATLAS_COLUMNS * SPRITE_SIZE), SPRITE_SIZE, SPRITE_SIZE};
        regions.push_back(Texture::region(atlas, area));
        // The bare loop samples the very coordinates the tree's regions use.
        uvs.push_back(regions.back()->uv());
    }

    {
        Motion treeMotion;
        Motion bareMotion;
        TreeLoop tree(regions);
        BareLoop bare(*atlasGpu, uvs);
        for (int i = 0; i < WARM_UP_FRAMES; ++i) {
            tree.frame(treeMotion);
            // Waits for the GPU, so that one path's work does not run into the other's time.
            glFinish();
            bare.frame(bareMotion);
            glFinish();
        }

        // The two paths take turns, so that a slower moment of the machine falls on both alike.
        std::vector<double> treeMs, bareMs, engineMs;
        // Room for every figure up front: the count of allocations must see the frame's alone.
        for (auto* figures : {&treeMs, &bareMs, &engineMs}) figures->reserve(ROUNDS * FRAMES_PER_ROUND);
        // The worst frame counts here, not the median: a single frame that allocates shows.
        std::uint64_t mostAllocations = 0;
        int drawCalls = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            for (int i = 0; i < FRAMES_PER_ROUND; ++i) {
                const std::uint64_t allocationsBefore = allocationCount();
                const auto start = Clock::now();
                engineMs.push_back(tree.frame(treeMotion));
                glFinish();
                treeMs.push_back(msBetween(start, Clock::now()));
                mostAllocations = std::max(mostAllocations, allocationCount() - allocationsBefore);
                drawCalls = std::max(drawCalls, tree.stats().drawCalls);
            }
            for (int i = 0; i < FRAMES_PER_ROUND; ++i) {
                const auto start = Clock::now();
                bare.frame(bareMotion);
                glFinish();
                bareMs.push_back(msBetween(start, Clock::now()));
            }
        }
        const double treeMedian = median(treeMs);
        const double bareMedian = median(bareMs);
        // Above 1 the tree is slower: 6 ms against 4 ms prints 1.500.
        std::printf("sprites.ratio %.3f\n", treeMedian / bareMedian);
        std::printf("sprites.draw_calls %d\n", drawCalls);
        std::printf("sprites.allocations %llu\n", static_cast<unsigned long long>(mostAllocations));
        std::printf("sprites.engine_ms %.3f\n", median(engineMs));
        std::printf("sprites.tree_frame_ms %.3f\n", treeMedian);
        std::printf("sprites.bare_frame_ms %.3f\n", bareMedian);
    }
    return true;
}

}  // namespace rez::bench
