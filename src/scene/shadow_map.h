#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"
#include "scene/kept_shadow_cube.h"

namespace zenthra::render {
struct Shader;
}  // namespace zenthra::render

namespace zenthra::scene {

// The point light's omnidirectional shadow: one depth cube map, the
// framebuffer that renders all six faces in one layered pass, the
// three-stage program that does it, and the six face matrices. Built once by
// the level; owns all its OpenGL objects and deletes them with itself.
struct ShadowMap {
    // Compiles and links the three stages and builds the cube map and its
    // framebuffer; any failure ends the game.
    ShadowMap(const std::string& vertexPath, const std::string& fragmentPath, const std::string& geometryPath);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Points the six face matrices at a light in world space.
    void setLightPosition(glm::vec3 position);
    // Faces as wide as the 3D view's `renderWidth`, and no wider than at
    // construction: as wide as the settings' width at full render scale,
    // narrower at a smaller one, where the picture is no sharper than they
    // are; faces wider than 2048 stay as they are. New faces hold nothing;
    // the next pass draws them all.
    void followRenderWidth(int renderWidth);
    // Where the driver lets a vertex shader choose the layer, builds
    // `layerShader` from the two files, and where it also copies between
    // textures, the still casters' own depth; otherwise leaves them 0.
    void offerLayerProgram(const std::string& vertexPath, const std::string& fragmentPath);

    GLuint program = 0;
    glm::vec4 lightPosition{0.0f};
    std::array<glm::mat4, 6> cubeMatrices;
    glm::mat4 shadowProjection{1.0f};
    float farPlane = 30.0f;
    float nearPlane = 0.1f;
    int mapWidth = 0;
    int mapHeight = 0;
    std::array<glm::mat4, 6> faceRotations;
    GLuint framebuffer = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLuint geometryShader = 0;
    GLuint depthCubeMap = 0;
    // A square over a whole face on the far plane, drawn with "cm_mat" =
    // `farPlaneMatrices`: depth 1 in one face where a clear of the layered
    // framebuffer would clear all six, without leaving it for a framebuffer
    // of that face alone, which would end the rasteriser's batch.
    GLuint farSquareArray = 0;
    GLuint farSquareBuffer = 0;
    std::array<glm::mat4, 6> farPlaneMatrices;
    // What the cube holds from the last pass, and what the next must redraw.
    KeptShadowCube kept;
    // Draws into the one face "cm_face" with "cm_face_mat", without the
    // geometry stage, which costs the software rasteriser's drawing thread
    // more than all the rest of the pass. Null where the driver cannot.
    render::Shader* layerShader = nullptr;
    // The depth of the casters that never move alone, one layer a face, in
    // its own layered framebuffer: where moving casters were, the still
    // ones' depth is copied back, texel for texel what clearing there and
    // drawing them again gives, without drawing anything. 0 where the
    // driver cannot, and for faces so large that a second copy of their
    // depth would take too much memory.
    GLuint stillDepth = 0;
    GLuint stillFramebuffer = 0;

private:
    void allocateFaces();
    void createStillDepth();

    void linkProgram(const std::vector<std::string>& files);
    void createCubeMap();
    void createFramebuffer();
    void createFarSquare();

    // The faces' size at construction, for the settings' width: the most
    // the driver was found to hold, which a smaller render width never passes.
    int largestSize;
    // The render width the faces were last sized for.
    int followedWidth = 0;
};

// The largest cube-map face the driver can render to: the window width, or
// less when the driver's cube-map or framebuffer limits are smaller, halved
// until the driver has the memory for the whole cube map.
int shadowMapSize(int windowWidth);

}  // namespace zenthra::scene
