#pragma once

#include "render/gl.h"
#include "render/pixel_rect.h"

namespace zenthra::render {

// An off-screen colour and depth picture that a frame's 3D view is drawn
// into at a size of its own, then shown scaled in a rectangle of the
// window. Owns its framebuffer, its colour texture and its depth
// renderbuffer from the first resize to its destruction; the context they
// were made in must be current for both.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Storage for `width` x `height` pixels, at most the driver's largest
    // renderbuffer and texture, cleared; made anew only when that differs from what it
    // holds. An incomplete framebuffer ends the game.
    void resize(int width, int height);
    // The colour, filtered, into `rect` of the window's framebuffer, which is
    // left bound, drawn with `program` (picture.vert and picture.frag), not a
    // blit: the software rasteriser makes a blit wait until the picture is
    // done, a draw it queues behind it. Leaves the current program 0, the
    // depth test and face culling as they were, and the polygons filled.
    // The scissor test must be off.
    void showIn(const PixelRect& rect, GLuint program) const;

    // 0 until the first resize.
    GLuint framebuffer() const { return framebufferName; }
    int width() const { return storedWidth; }
    int height() const { return storedHeight; }

private:
    GLuint framebufferName = 0;
    GLuint colorTexture = 0;
    GLuint emptyVertexArray = 0;
    GLuint depthBuffer = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};

}  // namespace zenthra::render
