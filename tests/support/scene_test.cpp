/*
 * Generates shaders, a checker texture and octahedron models as files in the test's temporary
 * folder, and loads the shaders and textures through the game's own classes. Programs and textures
 * made here are recorded in two lists that own them; `look` walks the shader list to aim every
 * program, and `TearDown` walks both to destroy them. The usual order in a test is to make the
 * assets, then `look`, `clearFrame`, draw the objects and read with `pixel`.
 */
#include "tests/support/scene_test.h"

#include <FreeImage.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_helpers.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/shared_globals.h"

namespace zenthra::test {

using render::Shader;
using render::Texture;

namespace {

// A lit program of the level's own also takes the main pass's eye and
// lights and a normal map on unit 1; the test programs that stand in for
// one use them too faintly to change the picture, so that the driver keeps them.
std::string vertexSource(bool lit)
{
    const std::string passUniforms = lit ? "uniform vec3 cameraPosition;\nuniform vec3 lightPositions[2];\n" : "";
    const std::string faint = lit ? " + 1e-9 * (cameraPosition.x + lightPositions[1].y)" : "";
    // The light term runs from 0.55 on faces turned away to 1.0 on faces turned straight to the
    // light, so shading shows shape without turning a surface black. Tangents are multiplied by
    // 0.0 and leave the picture unchanged.
    return R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bi_tangent;
uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
)" + passUniforms +
           R"(out vec2 texCoord;
out float light;
void main()
{
    vec3 n = normalize(mat3(modelMatrix) * normal);
    light = 0.55 + 0.45 * max(dot(n, normalize(vec3(0.4, 0.8, 0.6))), 0.0) + 0.0 * (tangent.x + bi_tangent.x))" +
           faint + R"(;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * modelMatrix * vec4(position, 1.0);
}
)";
}

std::string fragmentSource(const glm::vec3& tint, bool lit)
{
    char line[160];
    // The tint is baked into the source as a constant, so it needs no uniform. %f writes 1 as
    // 1.000000, a float literal in GLSL.
    std::snprintf(line, sizeof(line), "const vec3 tint = vec3(%f, %f, %f);\n", tint.x, tint.y, tint.z);
    const std::string normalMap = lit ? "uniform sampler2D normalMap;\n" : "";
    const std::string faint = lit ? " + 1e-9 * texture(normalMap, texCoord).rgb" : "";
    return std::string("#version 330 core\n") + line + normalMap + R"(in vec2 texCoord;
in float light;
uniform sampler2D colorTexture;
uniform vec3 objectColor;
uniform float transparency;
uniform vec3 item_color;
out vec4 fragColor;
void main()
{
    vec3 base = texture(colorTexture, texCoord).rgb * objectColor * item_color * tint;
    fragColor = vec4(base * light)" +
           faint + R"(, transparency);
}
)";
}

// Uniforms a program must start with, so that an object that sets none of
// them still draws visibly.
void setDefaults(const Shader& shader)
{
    // Uniforms are zero after linking: unset matrices would collapse the geometry to a point and
    // unset colours would draw black.
    glUseProgram(shader.program);
    const glm::mat4 identity(1.0f);
    for (const char* name : {"modelMatrix", "viewMatrix", "projectionMatrix"})
        render::setUniform(shader.program, name, identity);
    render::setUniform(shader.program, "objectColor", glm::vec3(1.0f));
    render::setUniform(shader.program, "item_color", glm::vec3(1.0f));
    render::setUniform(shader.program, "transparency", 1.0f);
    glUseProgram(0);
}

}  // namespace

void SceneTest::SetUp()
{
    // The base set-up comes first, because compiling programs and uploading textures need its GL
    // context.
    GlTest::SetUp();
    shader = makeShader("object");
    otherShader = makeShader("other");
    texture = makeCheckerTexture("checker", glm::vec3(0.95f, 0.85f, 0.3f), glm::vec3(0.2f, 0.35f, 0.8f));
    // The globals only borrow these assets; the fixture's lists keep ownership, so
    // `blinnPhongShader` and `lightShader` sharing one program does not destroy it twice.
    blinnPhongShader = shader;
    lightShader = shader;
    doorTexture = texture;
    lightTexture = texture;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void SceneTest::TearDown()
{
    // GL objects go while the context is still there, before the base class tears down.
    for (Shader* each : shaders)
        destroyShader(each);
    for (Texture* each : textures)
        destroyTexture(each);
    // The globals are cleared so that nothing later in the same process follows a pointer to a
    // destroyed asset.
    blinnPhongShader = nullptr;
    lightShader = nullptr;
    doorTexture = nullptr;
    lightTexture = nullptr;
    // GL state is put back too, blending included, which drawn objects may have switched on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(0);
    GlTest::TearDown();
}

Shader* SceneTest::makeShader(const std::string& name, const glm::vec3& tint) { return makeProgram(name, tint, false); }

Shader* SceneTest::makeLitShader(const std::string& name, const glm::vec3& tint)
{
    return makeProgram(name, tint, true);
}

Shader* SceneTest::makeProgram(const std::string& name, const glm::vec3& tint, bool lit)
{
    auto* made = new Shader(dir.write(name + ".vert", vertexSource(lit)),
                            dir.write(name + ".frag", fragmentSource(tint, lit)));
    setDefaults(*made);
    // Registered so that `look` reaches it. A program made after a `look` keeps its identity
    // matrices until the next one.
    shaders.push_back(made);
    return made;
}

Texture* SceneTest::makeCheckerTexture(const std::string& name, const glm::vec3& a, const glm::vec3& b)
{
    const int size = 64;
    FIBITMAP* bitmap = FreeImage_Allocate(size, size, 24);
    for (int y = 0; y < size; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < size; ++x) {
            // Cells are 16 pixels wide: x 20, y 5 gives 1 + 0, which is odd, so the pixel takes
            // `b`.
            const glm::vec3 c = ((x / 16 + y / 16) % 2 == 0) ? a : b;
            // FreeImage's channel order depends on the platform, so its index constants are used.
            // The cast truncates: 0.95 becomes 242.
            row[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(c.r * 255);
            row[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(c.g * 255);
            row[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(c.b * 255);
        }
    }
    const std::string path = dir.file(name + ".png");
    FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    auto* made = new Texture(path, 0);
    textures.push_back(made);
    return made;
}

std::string SceneTest::writeModel(const std::string& name, float radius, const glm::vec3& centre)
{
    std::string obj;
    // The order of the tips fixes the vertex numbers used by the faces below, counted from 1: +x,
    // -x, +y, -y, +z, -z. With radius 2 around (1, 0, 0), the first is (3, 0, 0).
    const glm::vec3 tips[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& tip : tips) {
        const glm::vec3 v = centre + radius * tip;
        obj += "v " + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + "\n";
    }
    // Each face joins one tip of each axis, wound counter-clockwise seen from outside, because
    // `SetUp` turns on back-face culling. Only positions and texture coordinates are written, no
    // normals.
    obj += R"(vt 0 0
vt 1 0
vt 0.5 1
f 1/1 3/2 5/3
f 3/1 2/2 5/3
f 2/1 4/2 5/3
f 4/1 1/2 5/3
f 3/1 1/2 6/3
f 2/1 3/2 6/3
f 4/1 2/2 6/3
f 1/1 4/2 6/3
)";
    return dir.write(name + ".obj", obj);
}

void SceneTest::look(const glm::vec3& eye, const glm::vec3& target)
{
    // Up is fixed to +y, so the line of sight must not be vertical, where the view matrix is
    // undefined.
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    // The 800 by 600 aspect matches the viewport set in `clearFrame`; change them together or
    // shapes are drawn stretched.
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
    for (Shader* each : shaders) {
        glUseProgram(each->program);
        render::setUniform(each->program, "viewMatrix", view);
        render::setUniform(each->program, "projectionMatrix", projection);
    }
    glUseProgram(0);
}

void SceneTest::clearFrame(const glm::vec3& background)
{
    glViewport(0, 0, 800, 600);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

glm::ivec3 SceneTest::pixel(int x, int y)
{
    // The back buffer is read, so the pixel must be taken before a buffer swap, after which its
    // contents are undefined.
    glReadBuffer(GL_BACK);
    const std::vector<unsigned char> rgb = readPixels(x, y, 1, 1);
    return glm::ivec3(rgb[0], rgb[1], rgb[2]);
}

}  // namespace zenthra::test
