#include "render/render_target.h"

#include <algorithm>
#include <string>

#include "platform/fatal_error.h"

namespace zenthra::render {

RenderTarget::~RenderTarget()
{
    if (framebufferName == 0)
        return;
    glDeleteFramebuffers(1, &framebufferName);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
}

void RenderTarget::resize(int width, int height)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    width = std::clamp(width, 1, std::max(static_cast<int>(largest), 1));
    height = std::clamp(height, 1, std::max(static_cast<int>(largest), 1));
    if (framebufferName != 0 && width == storedWidth && height == storedHeight)
        return;
    if (framebufferName == 0) {
        glGenFramebuffers(1, &framebufferName);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    // The window's own formats: 8 bits a colour channel, 24 of depth and 8 of stencil.
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferName);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        platform::fatalError("Failed to init render target" + std::to_string(status));
    // New storage holds whatever the memory held; it starts black instead.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    storedWidth = width;
    storedHeight = height;
}

void RenderTarget::showIn(const PixelRect& rect) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebufferName);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, storedWidth, storedHeight, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zenthra::render
