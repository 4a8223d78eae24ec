// This project's own stand-in for the point-shadow demo of the usual OpenGL
// tutorials, written from their description, not the demo itself (nothing
// outside the project is fetched or run here): the game's speed goals are
// ratios to that demo, so this program gives them a yardstick on the same
// machine, drawn the same way each frame:
// - a room (a cube of scale 5 seen from inside, its normals turned inwards
//   and face culling off while it is drawn) with five rotated and scaled
//   cubes in it;
// - one point light moving along z, z = sin(t / 2) * 3;
// - a depth cube map with 800 x 800 texel faces redrawn every frame in one
//   layered pass: a geometry shader sends each triangle to all six faces,
//   and the depth is the distance to the light over the far plane (25);
// - a lit pass with a diffuse texture, Blinn-Phong (ambient 0.3, diffuse,
//   specular) and one shadow lookup with a bias of 0.05 per pixel.
// Window 800 x 600 unless --size WxH; prints "BENCH <name> <value>" lines
// over a fixed number of frames after a warm-up, and with --shot FILE
// writes the last frame as a binary PPM picture.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// GLEW declares the GL entry points; GLFW must not pull in the system gl.h first.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "bench_clock.h"
#include "point_shadow_shaders.h"
#include "render/gl.h"
#include "source_program.h"

using namespace zenthra::bench;

namespace {

constexpr int kShadowSize = 800;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 25.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 660;

struct Options {
    int width = 800;
    int height = 600;
    std::string shotPath;
};

[[noreturn]] void usage()
{
    std::cerr << "usage: point_shadow_reference [--size WxH] [--shot FILE.ppm]\n";
    std::exit(2);
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            usage();
        const char* value = argv[++i];
        if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
                options.height < 16)
                usage();
        } else if (arg == "--shot") {
            options.shotPath = value;
        } else {
            usage();
        }
    }
    return options;
}

void setMat4(GLuint program, const char* name, const glm::mat4& value)
{
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}

// A unit cube from -1 to 1, 36 vertices of position, normal and texture
// coordinates, faces wound counter-clockwise seen from outside.
GLuint createCube()
{
    std::vector<float> vertices;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            const glm::vec3 u = glm::vec3(normal.y, normal.z, normal.x) * side;
            const glm::vec3 v = glm::cross(normal, u);
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};
            for (const auto& c : corners) {
                const glm::vec3 p = normal + c[0] * u + c[1] * v;
                vertices.insert(vertices.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, 0.5f * (c[0] + 1.0f),
                                                 0.5f * (c[1] + 1.0f)});
            }
        }
    }
    GLuint array = 0, buffer = 0;
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return array;
}

// The depth cube map and the framebuffer that renders all six faces at once.
void createDepthCube(GLuint& cube, GLuint& framebuffer)
{
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    for (GLenum face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT, kShadowSize, kShadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, cube, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::cerr << "the depth cube's framebuffer is not complete\n";
        std::exit(1);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The room and the five cubes in it; `model` is the program's model matrix uniform.
void drawScene(GLuint program, GLuint cube)
{
    const GLint reverse = glGetUniformLocation(program, "reverse_normals");
    glBindVertexArray(cube);
    setMat4(program, "model", glm::scale(glm::mat4(1.0f), glm::vec3(5.0f)));
    glDisable(GL_CULL_FACE);
    glUniform1i(reverse, 1);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glUniform1i(reverse, 0);
    glEnable(GL_CULL_FACE);
    const struct {
        glm::vec3 position;
        float scale;
        float degrees;
    } boxes[] = {{{4.0f, -3.5f, 0.0f}, 0.5f, 0.0f},
                 {{2.0f, 3.0f, 1.0f}, 0.75f, 0.0f},
                 {{-3.0f, -1.0f, 0.0f}, 0.5f, 0.0f},
                 {{-1.5f, 1.0f, 1.5f}, 0.5f, 0.0f},
                 {{-1.5f, 2.0f, -3.0f}, 0.75f, 60.0f}};
    for (const auto& box : boxes) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), box.position);
        model = glm::rotate(model, glm::radians(box.degrees), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
        setMat4(program, "model", glm::scale(model, glm::vec3(box.scale)));
        glDrawArrays(GL_TRIANGLES, 0, 36);
    }
    glBindVertexArray(0);
}

bool writePpm(const std::string& path, int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = height - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(&rgb[static_cast<size_t>(y) * width * 3]), width * 3);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    if (!glfwInit()) {
        std::cerr << "no display: run under xvfb-run\n";
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "point shadows", nullptr, nullptr);
    if (!window) {
        std::cerr << "cannot open the window\n";
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::cerr << "glewInit failed\n";
        return 1;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    const GLuint depthProgram = buildSourceProgram(kPointDepthVertex, kPointDepthGeometry, kPointDepthFragment);
    const GLuint litProgram = buildSourceProgram(kPointLitVertex, nullptr, kPointLitFragment);
    const GLuint cube = createCube();
    const GLuint planks = createPlankTexture();
    GLuint depthCube = 0, depthFramebuffer = 0;
    createDepthCube(depthCube, depthFramebuffer);

    glUseProgram(litProgram);
    glUniform1i(glGetUniformLocation(litProgram, "diffuseTexture"), 0);
    glUniform1i(glGetUniformLocation(litProgram, "depthMap"), 1);
    const glm::vec3 eye(0.0f, 0.0f, 3.0f);
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspective(
        glm::radians(45.0f), static_cast<float>(options.width) / static_cast<float>(options.height), 0.1f, 100.0f);
    const glm::mat4 shadowProjection = glm::perspective(glm::radians(90.0f), 1.0f, kNearPlane, kFarPlane);
    // Each face looks along its axis with the cube map's up vector.
    const glm::vec3 looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const glm::vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};

    std::vector<double> frameMs;
    const double startMs = nowMs();
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        const double frameStart = nowMs();
        const float t = static_cast<float>((frameStart - startMs) * 1e-3);
        const glm::vec3 light(0.0f, 0.0f, std::sin(t * 0.5f) * 3.0f);

        glViewport(0, 0, kShadowSize, kShadowSize);
        glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(depthProgram);
        glm::mat4 faces[6];
        for (int i = 0; i < 6; ++i)
            faces[i] = shadowProjection * glm::lookAt(light, light + looks[i], ups[i]);
        glUniformMatrix4fv(glGetUniformLocation(depthProgram, "shadowMatrices"), 6, GL_FALSE, glm::value_ptr(faces[0]));
        glUniform3fv(glGetUniformLocation(depthProgram, "lightPos"), 1, glm::value_ptr(light));
        glUniform1f(glGetUniformLocation(depthProgram, "far_plane"), kFarPlane);
        drawScene(depthProgram, cube);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        glViewport(0, 0, options.width, options.height);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(litProgram);
        setMat4(litProgram, "projection", projection);
        setMat4(litProgram, "view", view);
        glUniform3fv(glGetUniformLocation(litProgram, "lightPos"), 1, glm::value_ptr(light));
        glUniform3fv(glGetUniformLocation(litProgram, "viewPos"), 1, glm::value_ptr(eye));
        glUniform1i(glGetUniformLocation(litProgram, "shadows"), 1);
        glUniform1f(glGetUniformLocation(litProgram, "far_plane"), kFarPlane);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, planks);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, depthCube);
        drawScene(litProgram, cube);

        const bool last = frame == kWarmUpFrames + kMeasuredFrames - 1;
        if (last && !options.shotPath.empty() && !writePpm(options.shotPath, options.width, options.height))
            std::cerr << "cannot write " << options.shotPath << "\n";
        glfwSwapBuffers(window);
        glfwPollEvents();
        if (frame >= kWarmUpFrames)
            frameMs.push_back(nowMs() - frameStart);
    }
    const bool glError = glGetError() != GL_NO_ERROR;

    std::printf("BENCH program point_shadow_reference\n");
    std::printf("BENCH size %dx%d\n", options.width, options.height);
    std::printf("BENCH lp_num_threads %s\n", std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "default");
    std::printf("BENCH frames %zu\n", frameMs.size());
    std::printf("BENCH frame_ms_median %.3f\n", percentile(frameMs, 0.5));
    std::printf("BENCH frame_ms_p95 %.3f\n", percentile(frameMs, 0.95));
    std::printf("BENCH frame_ms_max %.3f\n", percentile(frameMs, 1.0));
    std::printf("BENCH gl_error %d\n", glError ? 1 : 0);
    glfwTerminate();
    return glError ? 1 : 0;
}
