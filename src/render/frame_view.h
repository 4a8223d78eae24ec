#pragma once

#include "render/gl.h"
#include "render/pixel_rect.h"
#include "render/render_target.h"

namespace zenthra::render {

// Where one frame is drawn. The 3D view has the render size: the render
// scale times the settings' size. The picture is the largest rectangle of
// the settings' shape that the window's framebuffer holds, centred, the rest
// of the window black; the HUD, the text and the screens are drawn there at
// the window's own pixels. When the render size is the framebuffer's own,
// the 3D view is drawn straight into the window and nothing is copied;
// otherwise into an off-screen target that is then scaled into the picture.
// Owns that target.
class FrameView {
public:
    // Straight into a window of the settings' size until laid out.
    FrameView();

    // For a framebuffer of `framebufferWidth` x `framebufferHeight` (0 when
    // not known: the settings' size) and the settings' `width` x `height` at
    // `scale`. The off-screen target is made anew only when the render size changes.
    void layOut(int framebufferWidth, int framebufferHeight, int width, int height, float scale);
    // Clears the window, bars and all, and the off-screen target; leaves the
    // 3D view's framebuffer bound.
    void clear() const;
    // The framebuffer of the 3D view: the window's, or the off-screen target.
    void bindScene() const;
    // The 3D view scaled into the picture, with the program set by
    // setPictureProgram, when it was drawn off-screen; then the window bound
    // and the viewport on the picture.
    void showScene() const;
    // The program (picture.vert and picture.frag) that scales the
    // off-screen 3D view into the picture; not owned.
    void setPictureProgram(GLuint program) { pictureProgram = program; }
    // The window bound and the viewport on the picture.
    void bindPicture() const;

    bool offScreen() const { return drawsOffScreen; }
    int sceneWidth() const { return renderWidth; }
    int sceneHeight() const { return renderHeight; }
    const PixelRect& picture() const { return pictureRect; }

private:
    RenderTarget target;
    GLuint pictureProgram = 0;
    bool drawsOffScreen = false;
    int renderWidth;
    int renderHeight;
    PixelRect pictureRect;
};

}  // namespace zenthra::render
