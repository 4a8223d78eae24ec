/*
 * Decides whether the 3D view goes straight into the window or through an off-screen target, and
 * binds the matching framebuffer at each stage of a frame. layOut makes that choice and the other
 * methods follow it, so it must run before a frame whose sizes or scale have changed. A frame then
 * goes from clear, which leaves the scene bound, through the 3D drawing to showScene, which leaves
 * the window ready for what is drawn on top.
 */
#include "render/frame_view.h"

#include <algorithm>
#include <cmath>

#include "platform/screen_size.h"

namespace zenthra::render {

using platform::screenHeight;
using platform::screenWidth;

FrameView::FrameView()
    : renderWidth(screenWidth), renderHeight(screenHeight), pictureRect{0, 0, screenWidth, screenHeight}
{
}

void FrameView::layOut(int framebufferWidth, int framebufferHeight, int width, int height, float scale)
{
    if (framebufferWidth < 1 || framebufferHeight < 1) {
        framebufferWidth = width;
        framebufferHeight = height;
    }
    // Rounded to the nearest pixel and kept at 1 or more, so a tiny scale still gives a valid
    // target.
    renderWidth = std::max(static_cast<int>(std::lround(static_cast<double>(width) * scale)), 1);
    renderHeight = std::max(static_cast<int>(std::lround(static_cast<double>(height) * scale)), 1);
    // Compared with the framebuffer, not the settings: 800 x 600 at scale 1 in a 1600 x 1200
    // framebuffer goes off-screen, while at scale 2 it is drawn directly.
    drawsOffScreen = renderWidth != framebufferWidth || renderHeight != framebufferHeight;
    if (!drawsOffScreen) {
        pictureRect = {0, 0, framebufferWidth, framebufferHeight};
        return;
    }
    pictureRect = PixelRect::fitted(framebufferWidth, framebufferHeight, width, height);
    target.resize(renderWidth, renderHeight);
    // Read back from the target, so that sceneWidth and sceneHeight describe what is really drawn
    // into.
    renderWidth = target.width();
    renderHeight = target.height();
}

void FrameView::clear() const
{
    // The window is cleared even when the scene is off-screen, because the bars around the picture
    // are not covered by the later copy.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawsOffScreen) {
        bindScene();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void FrameView::bindScene() const { glBindFramebuffer(GL_FRAMEBUFFER, drawsOffScreen ? target.framebuffer() : 0); }

void FrameView::showScene() const
{
    if (drawsOffScreen)
        target.showIn(pictureRect, pictureProgram);
    // Needed on both paths: the 3D drawing may have left another framebuffer or viewport set.
    bindPicture();
}

void FrameView::bindPicture() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(pictureRect.x, pictureRect.y, pictureRect.width, pictureRect.height);
}

}  // namespace zenthra::render
