/*
 * Draws go into a texture with a depth and stencil buffer behind it, and that texture is then
 * stretched over a rectangle of the window. resize() makes the GL objects on its first call and
 * later only replaces their storage, so it must come before showIn(). The framebuffer's name being
 * 0 marks that nothing has been made yet.
 */
#include "render/render_target.h"

#include <algorithm>
#include <string>

#include "platform/fatal_error.h"

namespace zenthra::render {

RenderTarget::~RenderTarget()
{
    // The four objects are made together, so one name tells for all of them.
    if (framebufferName == 0)
        return;
    glDeleteFramebuffers(1, &framebufferName);
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
}

void RenderTarget::resize(int width, int height)
{
    GLint largestRenderbuffer = 0, largestTexture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestRenderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    // Both attachments get the same size, so the smaller limit counts: with limits of 16384 and
    // 8192, a width of 10000 becomes 8192. A width of 0 becomes 1.
    const GLint largest = std::min(largestRenderbuffer, largestTexture);
    width = std::clamp(width, 1, std::max(static_cast<int>(largest), 1));
    height = std::clamp(height, 1, std::max(static_cast<int>(largest), 1));
    // Compared after clamping, so asking again for too large a size does not make the storage
    // anew.
    if (framebufferName != 0 && width == storedWidth && height == storedHeight)
        return;
    if (framebufferName == 0) {
        glGenFramebuffers(1, &framebufferName);
        glGenTextures(1, &colorTexture);
        glGenRenderbuffers(1, &depthBuffer);
        glGenVertexArrays(1, &emptyVertexArray);
    }
    // The window's own formats: 8 bits a colour channel, 24 of depth and 8 of stencil.
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter would need them to sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating, the default, would let the filter mix in the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLint bound = 0;
    // The caller's framebuffer is put back below, so a resize does not redirect its drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebufferName);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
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

void RenderTarget::showIn(const PixelRect& rect, GLuint program) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    // With the depth test off, the picture covers what is there and writes no depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // In line mode only the edges of the two triangles would appear.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    // A core profile draws nothing without a vertex array bound. This one has no attributes, so
    // the vertex shader must place the four corners itself.
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    if (culling)
        glEnable(GL_CULL_FACE);
}

}  // namespace zenthra::render
