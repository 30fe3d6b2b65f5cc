#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Window.hpp"
#include "engine/display/Stage.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/Renderer.hpp"

namespace rez::test {

/// A hidden window with a real GL ES context, a stage of its size and a renderer, shared by the
/// tests of one program so that each does not pay for a context of its own.
class GlTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 64;
    static constexpr int HEIGHT = 64;

    static Window& window();
    void SetUp() override;
    void TearDown() override;

    /// Draws the stage and reads it back, rows top first.
    Bitmap renderStage();

    std::shared_ptr<Stage> stage;
    std::unique_ptr<Renderer> renderer;
};

/// Keeps the GL driver's libraries loaded to the end, so that the leak check can name their own
/// allocations (set aside in lsan.supp) instead of showing them as an unknown module. A test that
/// opens a window of its own calls it first.
void pinGlDriver();

/// A hidden window of its own, whose GL ES context is current; none when the machine has no GL.
std::unique_ptr<Window> openHiddenWindow(int width, int height);

/// A solid bitmap of one colour, premultiplied.
std::shared_ptr<Bitmap> solidBitmap(int width, int height, Bitmap::Pixel pixel);

}  // namespace rez::test
