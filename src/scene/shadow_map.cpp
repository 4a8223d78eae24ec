#include "scene/shadow_map.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/fatal_error.h"
#include "platform/screen_size.h"
#include "render/gl_helpers.h"
#include "render/shader.h"

namespace zenthra::scene {

using platform::screenWidth;
using render::checkLinkStatus;
using render::compileShader;
using render::createStaticBuffer;
using render::setUpFloatAttribute;

namespace {

// Rows: the face's right vector, its up vector and the negated look
// direction, in the order of the cube-map faces +X, -X, +Y, -Y, +Z, -Z.
glm::mat4 faceRotation(glm::vec3 right, glm::vec3 up, glm::vec3 back)
{
    glm::mat4 rotation(1.0f);
    for (int column = 0; column < 3; ++column) {
        rotation[column][0] = right[column];
        rotation[column][1] = up[column];
        rotation[column][2] = back[column];
    }
    return rotation;
}

std::array<glm::mat4, 6> cubeFaceRotations()
{
    return {faceRotation({0, 0, -1}, {0, -1, 0}, {-1, 0, 0}), faceRotation({0, 0, 1}, {0, -1, 0}, {1, 0, 0}),
            faceRotation({1, 0, 0}, {0, 0, 1}, {0, -1, 0}),   faceRotation({1, 0, 0}, {0, 0, -1}, {0, 1, 0}),
            faceRotation({1, 0, 0}, {0, -1, 0}, {0, 0, -1}),  faceRotation({-1, 0, 0}, {0, -1, 0}, {0, 0, 1})};
}

// A 90-degree frustum, built the way the fixed-function glFrustum would.
glm::mat4 faceProjection(float nearPlane, float farPlane, float aspect)
{
    const float angle = static_cast<float>(M_PI / 4.0);
    const float top = static_cast<float>(std::tan(static_cast<double>(angle)) * nearPlane);
    const float right = top * aspect;
    glm::mat4 projection(0.0f);
    projection[0][0] = 2.0f * nearPlane / (2.0f * right);
    projection[1][1] = 2.0f * nearPlane / (2.0f * top);
    projection[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    projection[2][3] = -1.0f;
    projection[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return projection;
}

// Asks, without allocating anything, whether the driver would hold a depth
// cube map with faces of `size`: it may refuse one within its size limits
// for want of memory.
bool driverHoldsCubeMap(int size)
{
    glTexImage2D(GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_TEXTURE_WIDTH, &width);
    return width == size;
}

// The bound framebuffer writes and reads no colour; one the driver reports
// incomplete ends the game.
void finishDepthOnlyFramebuffer()
{
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        platform::fatalError("Failed to init shadow framebuffer" + std::to_string(status));
}

}  // namespace

namespace {

// Six faces of this many texels a side take 96 MB of depth; the still
// casters' copy of faces larger than that is not worth its memory. Nor are
// larger faces made anew for another render scale: the driver holds the old
// faces, the new ones and the cube they are gathered into at once, and at
// the width of the largest windows that is gigabytes.
constexpr int kLargestStillFace = 2048;

}  // namespace

int shadowMapSize(int windowWidth)
{
    GLint maxCube = 0, maxWidth = 0, maxHeight = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &maxCube);
    glGetIntegerv(GL_MAX_FRAMEBUFFER_WIDTH, &maxWidth);
    glGetIntegerv(GL_MAX_FRAMEBUFFER_HEIGHT, &maxHeight);
    int size = windowWidth;
    for (const GLint limit : {maxCube, maxWidth, maxHeight}) {
        if (limit > 0)
            size = std::min(size, static_cast<int>(limit));
    }
    size = std::max(size, 1);
    while (size > 1 && !driverHoldsCubeMap(size))
        size /= 2;
    return size;
}

ShadowMap::ShadowMap(const std::string& vertexPath, const std::string& fragmentPath, const std::string& geometryPath)
    : mapWidth(shadowMapSize(screenWidth)),
      mapHeight(mapWidth),
      faceRotations(cubeFaceRotations()),
      largestSize(mapWidth)
{
    cubeMatrices.fill(glm::mat4(1.0f));
    shadowProjection = faceProjection(nearPlane, farPlane,
                                      static_cast<float>(mapWidth) / static_cast<float>(mapHeight));

    program = glCreateProgram();
    if (program == 0)
        platform::fatalError("could not retrieve program handle!");
    compileShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
    compileShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
    compileShader(geometryPath, GL_GEOMETRY_SHADER, geometryShader);
    linkProgram({vertexPath, geometryPath, fragmentPath});
    createCubeMap();
    createFramebuffer();
    createFarSquare();
}

ShadowMap::~ShadowMap()
{
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(geometryShader);
    glDeleteShader(fragmentShader);
    glDeleteTextures(1, &depthCubeMap);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteVertexArrays(1, &farSquareArray);
    glDeleteBuffers(1, &farSquareBuffer);
    if (layerShader)
        render::destroyShader(layerShader);
    glDeleteTextures(1, &stillDepth);
    glDeleteFramebuffers(1, &stillFramebuffer);
}

void ShadowMap::offerLayerProgram(const std::string& vertexPath, const std::string& fragmentPath)
{
    if (!GLEW_ARB_shader_viewport_layer_array && !GLEW_AMD_vertex_shader_layer)
        return;
    layerShader = new render::Shader(vertexPath, fragmentPath);
    if (GLEW_ARB_copy_image && largestSize <= kLargestStillFace)
        createStillDepth();
    kept.forget();
}

void ShadowMap::createStillDepth()
{
    GLint boundTexture = 0, boundFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &boundTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    glGenTextures(1, &stillDepth);
    glBindTexture(GL_TEXTURE_2D_ARRAY, stillDepth);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, mapWidth, mapHeight, 6, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glGenFramebuffers(1, &stillFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, stillDepth, 0);
    finishDepthOnlyFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
    glBindTexture(GL_TEXTURE_2D_ARRAY, static_cast<GLuint>(boundTexture));
}

void ShadowMap::linkProgram(const std::vector<std::string>& files)
{
    glAttachShader(program, vertexShader);
    glAttachShader(program, geometryShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    checkLinkStatus(program, files);
}

void ShadowMap::createCubeMap()
{
    glGenTextures(1, &depthCubeMap);
    glBindTexture(GL_TEXTURE_CUBE_MAP, depthCubeMap);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The lit program compares in the lookup: each one then weighs the four
    // nearest texels' verdicts, where comparing a filtered depth gives one.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    allocateFaces();
}

void ShadowMap::allocateFaces()
{
    for (GLenum face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT24, mapWidth, mapHeight, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
}

void ShadowMap::followRenderWidth(int renderWidth)
{
    if (renderWidth == followedWidth || largestSize > kLargestStillFace)
        return;
    followedWidth = renderWidth;
    const int size = std::clamp(renderWidth, 1, largestSize);
    if (size == mapWidth)
        return;
    mapWidth = mapHeight = size;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    glBindTexture(GL_TEXTURE_CUBE_MAP, depthCubeMap);
    allocateFaces();
    glBindTexture(GL_TEXTURE_CUBE_MAP, static_cast<GLuint>(bound));
    if (stillDepth != 0) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &bound);
        glBindTexture(GL_TEXTURE_2D_ARRAY, stillDepth);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, mapWidth, mapHeight, 6, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glBindTexture(GL_TEXTURE_2D_ARRAY, static_cast<GLuint>(bound));
    }
    kept.forget();
}

void ShadowMap::createFramebuffer()
{
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depthCubeMap, 0);
    finishDepthOnlyFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::createFarSquare()
{
    const float corners[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    farSquareBuffer = createStaticBuffer(GL_ARRAY_BUFFER, corners, sizeof corners);
    glGenVertexArrays(1, &farSquareArray);
    glBindVertexArray(farSquareArray);
    setUpFloatAttribute(program, "position", farSquareBuffer, 3);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Clip z equal to w: the far plane, depth 1 exactly, as a clear writes.
    glm::mat4 far(1.0f);
    far[2][2] = 0.0f;
    far[3][2] = 1.0f;
    farPlaneMatrices.fill(far);
}

void ShadowMap::setLightPosition(glm::vec3 position)
{
    const glm::mat4 toLight = glm::translate(glm::mat4(1.0f), -position);
    for (size_t face = 0; face < 6; ++face)
        cubeMatrices[face] = shadowProjection * faceRotations[face] * toLight;
    lightPosition = glm::vec4(position, 1.0f);
}

}  // namespace zenthra::scene
