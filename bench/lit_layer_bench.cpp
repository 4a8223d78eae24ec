/*
 * Measures the cost of filling the window once with each of a table of shader programs. `run`
 * places one quad in front of the camera, in world space and in eye space, and builds a table
 * whose entries carry a program, a placement and a function that sets its uniforms and textures.
 * `time` then rewrites the shared vertex buffers for an entry, draws it repeatedly and returns the
 * medians. The camera, lights, shaders and textures come from the game's globals, so these have to
 * exist before `run`, and a GL context has to be current from construction to destruction.
 */
#include "lit_layer_bench.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "bench_clock.h"
#include "gpu_timer.h"
#include "platform/screen_size.h"
#include "point_shadow_shaders.h"
#include "render/gl_helpers.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/game_colors.h"
#include "scene/gun.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"
#include "source_program.h"

namespace zenthra::bench {

using platform::screenHeight;
using platform::screenWidth;
using render::bindColorTexture;
using render::setUniform;
using render::setVec3ArrayUniform;
using render::Shader;
using render::Texture;
using scene::kGreen;
using scene::kRed;
using scene::kWhite;

namespace {

// Far enough in front of the camera to stay clear of its near plane, near
// enough to stay in the room it looks into.
constexpr float kQuadDistance = 3.0f;
constexpr int kWarmUpDraws = 3;
// The yardstick's own cube: its faces, its far plane.
constexpr int kReferenceCubeSize = 800;
constexpr float kReferenceFarPlane = 25.0f;

// In triangle strip order: the first three corners make one triangle and the last three the other.
const glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// The quad in eye space, 2 % wider and taller than the view at its distance.
glm::mat4 eyePlacement()
{
    // A symmetric perspective projection sees a half width of distance / projection[0][0], and
    // likewise for the height with [1][1]. With 1.5 there, 3 / 1.5 = 2 units reach the window's
    // edge and the quad gets 2.04, so rounding leaves no uncovered border.
    const glm::mat4& projection = camera->projectionMatrix;
    const float halfWidth = 1.02f * kQuadDistance / projection[0][0];
    const float halfHeight = 1.02f * kQuadDistance / projection[1][1];
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -kQuadDistance)),
                      glm::vec3(halfWidth, halfHeight, 1.0f));
}

// Only the first light is used, and the list must not be empty.
glm::vec3 lightPosition() { return ::scene->lights.front()->getPosition(); }

void bindUnit(GLenum unit, GLenum target, GLuint texture)
{
    // Unit 0 is made active again afterwards, because code such as `createClearedDepthCube` binds
    // textures without choosing a unit.
    glActiveTexture(unit);
    glBindTexture(target, texture);
    glActiveTexture(GL_TEXTURE0);
}

// What the main pass gives a lit program in world space.
void setWorldUniforms(GLuint program, const glm::mat4& model)
{
    setUniform(program, "modelMatrix", model);
    setUniform(program, "viewMatrix", camera->viewMatrix);
    setUniform(program, "projectionMatrix", camera->projectionMatrix);
    setUniform(program, "cameraPosition", camera->position);
    const glm::vec3 light = lightPosition();
    render::setVec3ArrayUniform(program, "lightPositions", &light.x, 1);
}

void setShadowCube(GLuint program)
{
    bindUnit(GL_TEXTURE1, GL_TEXTURE_CUBE_MAP, shadowMap->depthCubeMap);
    setUniform(program, "cm_z_tex", 1);
    setUniform(program, "near_far", glm::vec2(shadowMap->nearPlane, shadowMap->farPlane));
}

// Gives a depth cube that can be sampled without a shadow pass having been drawn into it. The
// caller owns the returned texture.
GLuint createClearedDepthCube(int size)
{
    GLuint cube = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    for (GLenum face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Attaching the whole cube makes the framebuffer layered, so the single clear below reaches
    // all six faces, whose contents are undefined until then.
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, cube, 0);
    // There is no colour attachment, so drawing to and reading from colour are switched off to
    // keep the framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return cube;
}

}  // namespace

// One row of the table in `run`. `setUp` is called with `program` already in use and supplies
// everything the draw needs beyond the vertex data and the blend state.
struct LitLayerBench::Layer {
    const char* name;
    GLuint program;
    // The quad's placement in the space the program lights in, and the
    // light's position there.
    glm::mat4 model;
    glm::vec3 light;
    bool blend;
    std::function<void(GLuint)> setUp;
};

LitLayerBench::LitLayerBench()
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(5, buffers);
    // Floats per vertex at attribute locations 0 to 4: position, normal, texture coordinates,
    // tangent, bitangent. The sizes have to agree with the arrays in `placeQuad`, which fills the
    // buffers in place: 4 corners of 3 floats take 48 bytes.
    const GLint components[5] = {3, 3, 2, 3, 3};
    for (GLuint location = 0; location < 5; ++location) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[location]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(4 * components[location] * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(location);
        // The vertex array records the buffer bound at this moment, so the bind has to come first
        // in each round.
        glVertexAttribPointer(location, components[location], GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    referenceProgram = buildSourceProgram(kPointLitVertex, nullptr, kPointLitFragment);
    referenceTexture = createPlankTexture();
    referenceCube = createClearedDepthCube(kReferenceCubeSize);
}

LitLayerBench::~LitLayerBench()
{
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(5, buffers);
    glDeleteProgram(referenceProgram);
    glDeleteTextures(1, &referenceTexture);
    glDeleteTextures(1, &referenceCube);
}

// Corners at x, y = +-1 of the model's plane z = 0; the normals are given so
// that the program's normal matrix turns each towards the light.
void LitLayerBench::placeQuad(const glm::mat4& model, const glm::vec3& lightInModelSpace)
{
    float positions[12], normals[12], uvs[8], tangents[12], bitangents[12];
    // A normal matrix is the inverse transpose of the model matrix, so multiplying by the
    // transpose here cancels it. If the model doubles x, the normal's x is doubled here and halved
    // again in the program. The light is subtracted from the placed corner, so it must be given in
    // the space `model` leads to.
    const glm::mat3 toModel = glm::transpose(glm::mat3(model));
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 corner(kCorners[i], 0.0f);
        const glm::vec3 placed = glm::vec3(model * glm::vec4(corner, 1.0f));
        const glm::vec3 normal = toModel * glm::normalize(lightInModelSpace - placed);
        for (int c = 0; c < 3; ++c) {
            positions[3 * i + c] = corner[c];
            normals[3 * i + c] = normal[c];
            tangents[3 * i + c] = c == 0 ? 1.0f : 0.0f;
            bitangents[3 * i + c] = c == 1 ? 1.0f : 0.0f;
        }
        // Runs from 0 to 2, so a repeating texture appears twice along each side.
        uvs[2 * i] = kCorners[i].x + 1.0f;
        uvs[2 * i + 1] = kCorners[i].y + 1.0f;
    }
    const float* data[5] = {positions, normals, uvs, tangents, bitangents};
    const GLsizeiptr bytes[5] = {sizeof positions, sizeof normals, sizeof uvs, sizeof tangents, sizeof bitangents};
    for (int i = 0; i < 5; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes[i], data[i]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

LayerTiming LitLayerBench::time(const Layer& layer, int repetitions)
{
    placeQuad(layer.model, layer.light);
    glUseProgram(layer.program);
    layer.setUp(layer.program);
    if (layer.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(vertexArray);
    // The first draw of a program also compiles its pixel code.
    for (int i = 0; i < kWarmUpDraws; ++i)
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Waits for the warm-up draws, which would otherwise be counted in the first sample.
    glFinish();

    GpuTimer timer;
    std::vector<double> wall;
    for (int i = 0; i < repetitions; ++i) {
        const double start = nowMs();
        timer.begin(true);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        timer.end();
        // Holds the wall clock until the draw has really completed; without it only the submission
        // would be timed.
        glFinish();
        wall.push_back(nowMs() - start);
    }
    // The last results, up to four, are still in the timer's ring, and their samples would be
    // wrong without this.
    timer.finish();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return {layer.name, percentile(timer.samplesMs(), 0.5), percentile(wall, 0.5)};
}

std::vector<LayerTiming> LitLayerBench::run(int repetitions)
{
    const glm::mat4 eye = eyePlacement();
    // The view matrix undoes the inverse, so the world placement covers the same pixels as the eye
    // placement.
    const glm::mat4 world = glm::inverse(camera->viewMatrix) * eye;
    const glm::vec3 light = lightPosition();
    const glm::vec3 eyeLight = glm::vec3(camera->viewMatrix * glm::vec4(light, 1.0f));

    // The returned functions are stored in the table and called later, so they copy their
    // arguments, which are gone by then.
    const auto lit = [world](const Texture* texture, glm::vec3 color) {
        return [world, texture, color](GLuint program) {
            setWorldUniforms(program, world);
            render::bindColorTexture(program, texture);
            setUniform(program, "objectColor", color);
            setShadowCube(program);
        };
    };
    const auto normalMapped = [](const Texture* texture, const Texture* normalMap, const glm::mat4& model) {
        return [texture, normalMap, model](GLuint program) {
            setWorldUniforms(program, model);
            render::bindColorTexture(program, texture);
            // Takes the same unit as the shadow cube in `lit`; each table entry uses just one of
            // the two.
            bindUnit(GL_TEXTURE1, GL_TEXTURE_2D, normalMap->id);
            setUniform(program, "normalMap", 1);
        };
    };
    const std::vector<Layer> layers = {
        {"flat_lightShader", lightShader->program, world, light, false,
         [&](GLuint program) {
             setWorldUniforms(program, world);
             render::bindColorTexture(program, lightTexture);
         }},
        {"blinnPhong", blinnPhongShader->program, world, light, false, lit(wallTexture, kWhite)},
        {"blinnPhong_cue", blinnPhongShader->program, world, light, false, lit(enemyBodyTexture, kRed)},
        {"toon2", toonShader->program, world, light, false, lit(hullTexture, kWhite)},
        {"enemyShader", enemyShader->program, world, light, false, normalMapped(duckTexture, enemyNormalMap, world)},
        {"itemShader", itemShader->program, world, light, true,
         [&](GLuint program) {
             setWorldUniforms(program, world);
             render::bindColorTexture(program, ceilingTexture);
             setUniform(program, "transparency", 0.5f);
             setUniform(program, "item_color", kGreen);
         }},
        {"gunShader", gunShader->program, eye, eyeLight, false,
         normalMapped(gun->getTexture(), gun->getNormalMap(), eye)},
        {"point_shadow_reference", referenceProgram, world, light, false,
         [&](GLuint program) {
             setUniform(program, "model", world);
             setUniform(program, "view", camera->viewMatrix);
             setUniform(program, "projection", camera->projectionMatrix);
             // The quad's normals already point at the light, so they must not be turned round.
             setUniform(program, "reverse_normals", 0);
             setUniform(program, "lightPos", light);
             setUniform(program, "viewPos", camera->position);
             setUniform(program, "far_plane", kReferenceFarPlane);
             setUniform(program, "shadows", 1);
             bindUnit(GL_TEXTURE0, GL_TEXTURE_2D, referenceTexture);
             setUniform(program, "diffuseTexture", 0);
             bindUnit(GL_TEXTURE1, GL_TEXTURE_CUBE_MAP, referenceCube);
             setUniform(program, "depthMap", 1);
         }},
    };

    // The whole window, whatever render size the last frame drew at.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // Layers are drawn over one another at the same depth, so a depth test could reject pixels of
    // the later ones. Culling is off so that the strip's winding does not matter, and filled
    // polygons make each draw touch the whole window.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    std::vector<LayerTiming> timings;
    for (const Layer& layer : layers)
        timings.push_back(time(layer, repetitions));
    // The viewport, the framebuffer binding and the fill mode stay as set above.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glUseProgram(0);
    return timings;
}

}  // namespace zenthra::bench
