/*
 * Keeps pictures and render targets usable across lost GL contexts by making their GL objects
 * late. The makers only record a size and a source of pixels; glName uploads on first use, and
 * again when the stored generation differs from the current context's. The source is either a kept
 * bitmap or a function that makes the pixels again, in which case the bitmap is dropped after each
 * upload. Each texture stays in a shared registry and count from construction until release.
 */
#include "engine/render/GpuTexture.hpp"

#include <GLES2/gl2.h>

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/core/EngineLog.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GlContextState.hpp"

namespace rez {

namespace {

// Atomic, so that the count holds whichever thread lets go of a texture.
std::atomic<std::size_t> alive{0};

/// The textures not yet released, for the census; guarded, since any thread may let go of one.
std::mutex registryGuard;
// Built on first use, so a texture made while other files' statics are still being set up finds it
// ready.
std::unordered_set<const GpuTexture*>& registry() {
    static std::unordered_set<const GpuTexture*> textures;
    return textures;
}

}  // namespace

GpuTexture::GpuTexture(Key) {
    ++alive;
    const std::scoped_lock lock(registryGuard);
    registry().insert(this);
}

std::size_t GpuTexture::aliveCount() { return alive.load(); }

std::vector<GpuTexture::Census> GpuTexture::aliveCensus() {
    const std::scoped_lock lock(registryGuard);
    std::vector<Census> census;
    census.reserve(registry().size());
    for (const GpuTexture* texture : registry()) census.push_back({texture->_width, texture->_height, texture->_renderTarget});
    return census;
}

std::shared_ptr<GpuTexture> GpuTexture::fromBitmap(std::shared_ptr<const Bitmap> bitmap, bool smoothing) {
    auto texture = std::make_shared<GpuTexture>(Key{});
    texture->_width = bitmap ? bitmap->width() : 0;
    texture->_height = bitmap ? bitmap->height() : 0;
    texture->_smoothing = smoothing;
    // Moved last, since the lines above still read the size from it.
    texture->_bitmap = std::move(bitmap);
    return texture;
}

std::shared_ptr<GpuTexture> GpuTexture::remakeable(std::shared_ptr<const Bitmap> pixels, Remake remake, bool smoothing) {
    auto texture = fromBitmap(std::move(pixels), smoothing);
    texture->_remake = std::move(remake);
    return texture;
}

// With no pixels yet, fromBitmap leaves the size at 0 x 0. It must be set here: glName refuses an
// empty size, and remade compares the new pixels with it.
std::shared_ptr<GpuTexture> GpuTexture::madeOnUse(int width, int height, Remake make, bool smoothing) {
    auto texture = remakeable(nullptr, std::move(make), smoothing);
    texture->_width = std::max(0, width);
    texture->_height = std::max(0, height);
    return texture;
}

std::shared_ptr<GpuTexture> GpuTexture::fromPicture(std::shared_ptr<const Bitmap> pixels,
                                                    std::shared_ptr<const std::vector<std::uint8_t>> file, bool smoothing) {
    // Without the file's bytes nothing could be decoded again, so the pixels themselves are kept.
    if (!file || file->empty()) return fromBitmap(std::move(pixels), smoothing);
    return remakeable(
        std::move(pixels),
        [file = std::move(file)]() -> std::shared_ptr<const Bitmap> {
            // The function shares ownership of the bytes, so they last as long as the texture can
            // still need them.
            auto decoded = ImageCodec::decode(*file);
            return decoded ? std::make_shared<const Bitmap>(std::move(*decoded)) : nullptr;
        },
        smoothing);
}

std::shared_ptr<GpuTexture> GpuTexture::renderTarget(int width, int height) {
    auto texture = std::make_shared<GpuTexture>(Key{});
    texture->_width = std::max(1, width);
    texture->_height = std::max(1, height);
    texture->_renderTarget = true;
    return texture;
}

GpuTexture::~GpuTexture() { release(); }

std::shared_ptr<const Bitmap> GpuTexture::pixels() const {
    if (_renderTarget || _released) return nullptr;
    // A remakeable texture that still holds its first pixels hands those out; the remake runs only
    // once they are gone, and its result is not stored.
    if (_bitmap || !_remake) return _bitmap;
    return remade();
}

std::shared_ptr<const Bitmap> GpuTexture::remade() const {
    auto pixels = _remake();
    // Another size is refused because upload tells GL to read _width x _height pixels, which would
    // run past the end of a smaller bitmap.
    return pixels && pixels->width() == _width && pixels->height() == _height ? pixels : nullptr;
}

void GpuTexture::release() {
    if (_released) return;
    // Set first, so that the destructor's call after an explicit release does not lower the count
    // twice.
    _released = true;
    --alive;
    {
        const std::scoped_lock lock(registryGuard);
        registry().erase(this);
    }
    // Names from an older context are not deleted: GL may have given the same numbers to other
    // objects in the new one.
    if (GlContextState::current() && _generation == GlContextState::generation()) {
        if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
        if (_name != 0) glDeleteTextures(1, &_name);
    }
    _name = 0;
    _framebuffer = 0;
    _bitmap.reset();
    _remake = nullptr;
}

// The bitmap or the remake stays, so the next glName can upload again.
void GpuTexture::contextLost() {
    _name = 0;
    _framebuffer = 0;
}

// Without a live name the choice is only stored, and upload applies it later.
void GpuTexture::setSmoothing(bool smoothing) {
    _smoothing = smoothing;
    if (_name != 0 && _generation == GlContextState::generation()) applyParameters();
}

void GpuTexture::setRepeat(bool repeat) {
    _repeat = repeat;
    if (_name != 0 && _generation == GlContextState::generation()) applyParameters();
}

void GpuTexture::applyParameters() {
    glBindTexture(GL_TEXTURE_2D, _name);
    const GLint filter = _smoothing ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL ES 2 repeats only power-of-two sizes; others clamp.
    const bool pot = (_width & (_width - 1)) == 0 && (_height & (_height - 1)) == 0;
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // 296, so a side of 300 clamps.
    const GLint wrap = _repeat && pot ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Called by glName, which has checked that a context is current and the size is positive.
void GpuTexture::upload() {
    glGenTextures(1, &_name);
    _generation = GlContextState::generation();
    // Also binds the new name, which glTexImage2D below then fills.
    applyParameters();
    if (_remake && !_bitmap) {
        // Not made yet, or let go after the last upload to a context that is now gone.
        _bitmap = remade();
        if (!_bitmap) EngineLog::error("GpuTexture", "the pixels of a picture of {} x {} cannot be made", _width, _height);
    }
    const void* pixels = (!_renderTarget && _bitmap) ? _bitmap->data() : nullptr;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // From here the remake stands in for the pixels; a texture without one keeps its bitmap.
    if (_remake) _bitmap.reset();
    if (_renderTarget) {
        // A new target starts transparent.
        GLint previous = 0;
        // The first use can come while another target is being drawn into, so its framebuffer is
        // bound again afterwards.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
}

unsigned GpuTexture::glName() {
    if (_released || _width <= 0 || _height <= 0 || !GlContextState::current()) return 0;
    if (_name == 0 || _generation != GlContextState::generation()) {
        // Cleared without deleting, since these names belong to a context that is gone.
        _name = 0;
        _framebuffer = 0;
        upload();
    }
    return _name;
}

unsigned GpuTexture::glFramebuffer() {
    if (!_renderTarget) return 0;
    // Called for what it does, not for its result: upload makes the framebuffer together with the
    // texture.
    glName();
    return _framebuffer;
}

void GpuTexture::update(std::shared_ptr<const Bitmap> bitmap) {
    if (_released || _renderTarget || !bitmap) return;
    const bool sameSize = bitmap->width() == _width && bitmap->height() == _height;
    _bitmap = std::move(bitmap);
    // With no remake, upload leaves the new bitmap in place, so it also serves after a lost
    // context.
    _remake = nullptr;  // what made the old pixels no longer makes these
    if (!sameSize) {
        _width = _bitmap->width();
        _height = _bitmap->height();
        // The storage has the old size. Dropping the name makes the next glName upload the new
        // bitmap at its own size.
        if (_name != 0 && _generation == GlContextState::generation() && GlContextState::current()) glDeleteTextures(1, &_name);
        _name = 0;
        return;
    }
    // At the same size the live texture is overwritten in place; without a live name the stored
    // bitmap waits for the next upload.
    if (_name != 0 && _generation == GlContextState::generation() && GlContextState::current()) {
        glBindTexture(GL_TEXTURE_2D, _name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _bitmap->data());
    }
}

void GpuTexture::nextContextGeneration() { GlContextState::contextCreated(); }

}  // namespace rez
