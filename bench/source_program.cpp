/*
 * Turns GLSL text into a linked program and paints a wood texture on the processor. All stages are
 * compiled before one is attached, and a failed compile or link ends the process, so callers need
 * no error check. Both builders need a current OpenGL context and return a name that nothing here
 * deletes.
 */
#include "source_program.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace zenthra::bench {

namespace {

GLuint compileStage(GLenum type, const char* text)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::cerr << "shader does not compile:\n" << log << "\n";
        std::exit(1);
    }
    return shader;
}

}  // namespace

GLuint buildSourceProgram(const char* vertex, const char* geometry, const char* fragment)
{
    const GLuint program = glCreateProgram();
    std::vector<GLuint> stages{compileStage(GL_VERTEX_SHADER, vertex), compileStage(GL_FRAGMENT_SHADER, fragment)};
    if (geometry)
        stages.push_back(compileStage(GL_GEOMETRY_SHADER, geometry));
    for (const GLuint stage : stages)
        glAttachShader(program, stage);
    glLinkProgram(program);
    // Attached stages are only marked for deletion here and live until the program goes.
    for (const GLuint stage : stages)
        glDeleteShader(stage);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::cerr << "program does not link:\n" << log << "\n";
        std::exit(1);
    }
    return program;
}

GLuint createPlankTexture()
{
    constexpr int kSize = 1024;
    std::vector<std::uint8_t> rgb(static_cast<size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Planks 128 texels wide, their grain waving along y, a dark seam between them.
            const int plank = x / 128;
            // The plank number shifts the inner wave by one radian, so the grain does not run on
            // across a seam.
            const float grain = 0.5f + 0.5f * std::sin(0.09f * static_cast<float>(x) +
                                                       2.0f * std::sin(0.013f * static_cast<float>(y) + plank));
            const float seam = x % 128 < 3 ? 0.45f : 1.0f;
            // With grain from 0 to 1, shade peaks at 0.99 on planks 3 and 7: red reaches 198, so
            // the casts below stay within a byte.
            const float shade = seam * (0.75f + 0.25f * grain) * (0.9f + 0.03f * static_cast<float>(plank % 4));
            std::uint8_t* texel = &rgb[(static_cast<size_t>(y) * kSize + x) * 3];
            texel[0] = static_cast<std::uint8_t>(200.0f * shade);
            texel[1] = static_cast<std::uint8_t>(140.0f * shade);
            texel[2] = static_cast<std::uint8_t>(85.0f * shade);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A row is 3072 bytes, a multiple of four, so it fits OpenGL's default unpack alignment
    // without padding.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kSize, kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter reads the mipmaps generated above; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace zenthra::bench
