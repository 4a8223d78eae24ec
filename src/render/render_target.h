#pragma once

#include "render/gl.h"
#include "render/pixel_rect.h"

namespace zenthra::render {

// An off-screen colour and depth picture that a frame's 3D view is drawn
// into at a size of its own, then shown scaled in a rectangle of the
// window. Owns its framebuffer and its two renderbuffers from the first
// resize to its destruction; the context they were made in must be current
// for both.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Storage for `width` x `height` pixels, at most the driver's largest
    // renderbuffer, cleared; made anew only when that differs from what it
    // holds. An incomplete framebuffer ends the game.
    void resize(int width, int height);
    // The colour, filtered, into `rect` of the window's framebuffer, which is
    // left bound. The scissor test must be off.
    void showIn(const PixelRect& rect) const;

    // 0 until the first resize.
    GLuint framebuffer() const { return framebufferName; }
    int width() const { return storedWidth; }
    int height() const { return storedHeight; }

private:
    GLuint framebufferName = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};

}  // namespace zenthra::render
