#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/image/Bitmap.hpp"

namespace rez {

/// A texture on the GPU. It keeps what it needs to be rebuilt after a lost context; once
/// released it binds nothing, and whatever shows it draws nothing.
class GpuTexture {
public:
    /// Makes a texture from pixels; the bitmap is kept to restore it after a context loss.
    static std::shared_ptr<GpuTexture> fromBitmap(std::shared_ptr<const Bitmap> bitmap, bool smoothing = true);
    /// Makes the pixels of a texture again after a lost context; none when they cannot be made.
    using Remake = std::function<std::shared_ptr<const Bitmap>()>;
    /// Makes a texture whose pixels can be made again: once they are on the GPU they are let go, and a lost context
    /// calls `remake` for them. For big pictures that are quick to make again.
    static std::shared_ptr<GpuTexture> remakeable(std::shared_ptr<const Bitmap> pixels, Remake remake, bool smoothing = true);
    /// A remakeable texture of `width` x `height` whose pixels are first made when it first goes onto the GPU:
    /// a picture that may never be shown costs nothing until it is.
    static std::shared_ptr<GpuTexture> madeOnUse(int width, int height, Remake make, bool smoothing = true);
    /// A remakeable texture from a picture file decoded into `pixels`: only the file's bytes stay, a small part
    /// of the pixels' size, and a lost context decodes them again.
    static std::shared_ptr<GpuTexture> fromPicture(std::shared_ptr<const Bitmap> pixels,
                                                   std::shared_ptr<const std::vector<std::uint8_t>> file, bool smoothing = true);
    /// Makes an empty texture to draw into (a render texture); after a context loss it comes back cleared.
    static std::shared_ptr<GpuTexture> renderTarget(int width, int height);

    /// Only the makers above can make the key.
    class Key {
        friend class GpuTexture;
        Key() = default;
    };
    explicit GpuTexture(Key);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    bool released() const { return _released; }
    bool isRenderTarget() const { return _renderTarget; }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing);
    void setRepeat(bool repeat);
    bool repeat() const { return _repeat; }

    /// The pixels kept to restore a texture made from a bitmap; none for a render target, once released, and for a
    /// remakeable texture once it is on the GPU.
    const std::shared_ptr<const Bitmap>& bitmap() const { return _bitmap; }
    /// The pixels as they stand, for a tool that reads a texture back: those kept or, for a remakeable texture that
    /// has let them go, made again. None for a render target, once released, or when they cannot be made.
    std::shared_ptr<const Bitmap> pixels() const;

    /// Frees the GPU memory and the kept pixels; safe to call any number of times.
    void release();

    /// The GL name, made on first use and again after a lost context; 0 when released.
    unsigned glName();
    /// The framebuffer of a render target, made on first use.
    unsigned glFramebuffer();
    /// Replaces the pixels of a texture made from a bitmap.
    void update(std::shared_ptr<const Bitmap> bitmap);

    /// Forgets every GL name without deleting it: the context that held them is gone.
    void contextLost();
    /// Generation of the GL context this texture's names belong to.
    static void nextContextGeneration();

    /// Textures made and not yet released, the whole program's: a figure that keeps rising over the same screens
    /// is a leak.
    static std::size_t aliveCount();
    /// What one of those textures is, for telling which ones keep rising.
    struct Census {
        int width = 0;
        int height = 0;
        bool renderTarget = false;
    };
    static std::vector<Census> aliveCensus();

private:
    void upload();
    /// The pixels made again by the remake, when they come at the texture's size.
    std::shared_ptr<const Bitmap> remade() const;
    void applyParameters();

    int _width = 0;
    int _height = 0;
    unsigned _name = 0;
    unsigned _framebuffer = 0;
    unsigned _generation = 0;
    bool _smoothing = true;
    bool _repeat = false;
    bool _renderTarget = false;
    bool _released = false;
    std::shared_ptr<const Bitmap> _bitmap;
    Remake _remake;
};

}  // namespace rez
