/*
 * Gives each test a fresh stage and renderer on one hidden window that the whole program shares.
 */
#include "support/GlTest.hpp"

#include <dlfcn.h>

#include "engine/core/ReleasePool.hpp"

namespace rez::test {

void pinGlDriver() {
    for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"}) {
        // The handle can be dropped: RTLD_NODELETE keeps the library loaded. One that is not found
        // is passed over.
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
}

std::unique_ptr<Window> openHiddenWindow(int width, int height) {
    pinGlDriver();
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.visible = false;
    return Window::open(options);
}

Window& GlTest::window() {
    // Opened once; a failed opening is remembered, and every later call throws.
    static std::unique_ptr<Window> shared = openHiddenWindow(WIDTH, HEIGHT);
    if (!shared) throw std::runtime_error("no GL context for the test");
    return *shared;
}

void GlTest::SetUp() {
    // Called for the GL context, which must exist before the renderer is made.
    window();
    stage = std::make_shared<Stage>(WIDTH, HEIGHT, 0x000000);
    renderer = std::make_unique<Renderer>();
}

void GlTest::TearDown() {
    // The shared window outlives this, so the renderer goes while its context still exists.
    renderer.reset();
    stage.reset();
    ReleasePool::drain();
}

Bitmap GlTest::renderStage() {
    renderer->setWindow(window().drawableWidth(), window().drawableHeight(), window().stageArea());
    stage->renderStage(*renderer);
    return renderer->readPixels(0, 0, WIDTH, HEIGHT);
}

std::shared_ptr<Bitmap> solidBitmap(int width, int height, Bitmap::Pixel pixel) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    bitmap->fill(pixel);
    return bitmap;
}

}  // namespace rez::test
