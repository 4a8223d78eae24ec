#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace zenthra::render {
struct Shader;
struct Texture;
}  // namespace zenthra::render

namespace zenthra::scene {
class Mesh;
}  // namespace zenthra::scene

namespace zenthra::test {

// Scene objects in a real physics world, drawn with tiny programs, images and
// models that the test writes itself. The programs use the game's attribute
// names at fixed locations (position 0, normal 1, uv 2, tangent 3,
// bi_tangent 4) and draw the colour texture tinted by "objectColor" through
// "modelMatrix", "viewMatrix" and "projectionMatrix". The level's shader and
// texture globals point at these test assets while the fixture lives.
// Objects a test makes must be gone before the test ends.
class SceneTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A program whose fragment colour is texture × objectColor × `tint`.
    render::Shader* makeShader(const std::string& name, const glm::vec3& tint = glm::vec3(1));
    // The same picture from a program that also takes what a lit program of
    // the level's own takes beside it: "cameraPosition", two
    // "lightPositions" and a "normalMap" on unit 1.
    render::Shader* makeLitShader(const std::string& name, const glm::vec3& tint = glm::vec3(1));
    // A square image of 4 x 4 cells, alternating `a` and `b`.
    render::Texture* makeCheckerTexture(const std::string& name, const glm::vec3& a, const glm::vec3& b);
    // An octahedron of `radius` around `centre`, with texture coordinates, as an OBJ file.
    std::string writeModel(const std::string& name, float radius = 1.0f, const glm::vec3& centre = glm::vec3(0));

    // Sets view and projection on every test program for a look from `eye` at `target`.
    void look(const glm::vec3& eye, const glm::vec3& target);
    void clearFrame(const glm::vec3& background = glm::vec3(0.1f, 0.1f, 0.15f));
    // RGB of one pixel of the back buffer, 0..255.
    glm::ivec3 pixel(int x, int y);

public:
    BulletAllocations allocations;
    TestWorld world;
    TempDir dir;
    render::Shader* shader = nullptr;
    render::Shader* otherShader = nullptr;
    render::Texture* texture = nullptr;

private:
    render::Shader* makeProgram(const std::string& name, const glm::vec3& tint, bool lit);

    std::vector<render::Shader*> shaders;
    std::vector<render::Texture*> textures;
};

}  // namespace zenthra::test
