/*
 * Checks model files from import to GPU mesh, and checks that their sizes suit the transforms they
 * are drawn with. One group of tests runs over the asset catalogue, another feeds small OBJ texts
 * to importModel to pin down what it returns, and a third measures particular models with Box and
 * boundsOf. A scene belongs to the Assimp importer that read it, so the importer has to stay alive
 * as long as the scene pointer is used; the fixtures hold it as a member for that reason.
 */
#include <cfloat>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/mesh.h"
#include "render/model_import.h"
#include "render/shader.h"
#include "tests/support/asset_catalog.h"
#include "tests/support/gl_test.h"
#include "tests/support/temp_dir.h"

namespace zenthra::test {

using render::destroyShader;
using render::importModel;
using render::Shader;

namespace {

// An axis-aligned box grown point by point. It starts inside out, with min at the largest float
// and max at the lowest, so that the first point added sets both. Until then size() and center()
// mean nothing.
struct Box {
    glm::vec3 min{FLT_MAX};
    glm::vec3 max{-FLT_MAX};
    void add(glm::vec3 p)
    {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec3 size() const { return max - min; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
};

// Transforms each vertex before measuring, which gives a tighter box under rotation than turning
// the corners of a finished box would. The vertices are taken as stored in the mesh; node
// transforms in the scene are not consulted.
Box boundsOf(const aiMesh& mesh, const glm::mat4& transform = glm::mat4(1.0f))
{
    Box box;
    for (unsigned i = 0; i < mesh.mNumVertices; ++i)
        box.add(glm::vec3(transform * glm::vec4(mesh.mVertices[i].x, mesh.mVertices[i].y, mesh.mVertices[i].z, 1.0f)));
    return box;
}

class ModelFileTest : public ::testing::TestWithParam<ModelFile> {
protected:
    // The EXPECT here reports Assimp's reason but does not stop the calling test, so callers must
    // still assert that the pointer is not null before using it.
    const aiScene* import()
    {
        const aiScene* scene = importModel(importer, runtimePath(GetParam().path));
        EXPECT_NE(scene, nullptr) << importer.GetErrorString();
        return scene;
    }
    Assimp::Importer importer;
};

TEST_P(ModelFileTest, SubMeshesHaveTrianglesNormalsAndTextureCoordinatesWithinBudget)
{
    const aiScene* scene = import();
    ASSERT_NE(scene, nullptr);
    // Asserted first because the loops below index mMeshes with the catalogue's sub-mesh numbers,
    // which nothing else checks against the count.
    ASSERT_GE(scene->mNumMeshes, GetParam().minimumSubMeshes);
    for (unsigned index = 0; index < scene->mNumMeshes; ++index) {
        const aiMesh& mesh = *scene->mMeshes[index];
        EXPECT_GT(mesh.mNumFaces, 0u) << "sub-mesh " << index;
        // Equality asks for the triangle bit and no other, which is stricter than the import case
        // for polygons: that one lets extra flags through.
        EXPECT_EQ(mesh.mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE)) << "sub-mesh " << index;
        EXPECT_NE(mesh.mNormals, nullptr) << "sub-mesh " << index;
        EXPECT_NE(mesh.mTextureCoords[0], nullptr) << "sub-mesh " << index;
    }
    // The budget covers the sub-meshes that are drawn; others may be in the file without counting.
    unsigned triangles = 0;
    for (unsigned index : GetParam().drawnSubMeshes)
        triangles += scene->mMeshes[index]->mNumFaces;
    EXPECT_LE(triangles, GetParam().triangleBudget) << "CPU rendering wants light models";
    // Whole-number division: a budget of 1000 asks for at least 333 triangles.
    EXPECT_GE(triangles, GetParam().triangleBudget / 3) << "suspiciously coarse";
}

// The game computes tangents per consecutive vertex triple; that is only
// right when triple k is exactly triangle k.
TEST_P(ModelFileTest, EveryTriangleOwnsItsThreeConsecutiveVertices)
{
    const aiScene* scene = import();
    ASSERT_NE(scene, nullptr);
    for (unsigned index : GetParam().drawnSubMeshes) {
        const aiMesh& mesh = *scene->mMeshes[index];
        // The import joins identical vertices, as IdenticalVerticesAreJoined shows, so a file
        // passes only if no two corners agree in all their data. One shared corner would leave
        // fewer than three vertices per face.
        ASSERT_EQ(mesh.mNumVertices, 3 * mesh.mNumFaces) << "sub-mesh " << index;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            ASSERT_EQ(mesh.mFaces[f].mNumIndices, 3u);
            // Triangle 2, for example, must use vertices 6, 7 and 8 in that order.
            for (unsigned k = 0; k < 3; ++k)
                ASSERT_EQ(mesh.mFaces[f].mIndices[k], 3 * f + k) << "sub-mesh " << index << " face " << f;
        }
    }
}

// Normals point away from the part's own centre for (nearly) all triangles,
// and the winding agrees with them, so back-face culling keeps the outside.
TEST_P(ModelFileTest, NormalsAndWindingFaceOutwards)
{
    const aiScene* scene = import();
    ASSERT_NE(scene, nullptr);
    for (unsigned index : GetParam().drawnSubMeshes) {
        const aiMesh& mesh = *scene->mMeshes[index];
        unsigned agreeing = 0;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            const aiVector3D a = mesh.mVertices[face.mIndices[0]];
            const aiVector3D b = mesh.mVertices[face.mIndices[1]];
            const aiVector3D c = mesh.mVertices[face.mIndices[2]];
            // The cross product of two edges points to the side from which a, b, c run
            // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
            const glm::vec3 geometric = glm::cross(glm::vec3(b.x - a.x, b.y - a.y, b.z - a.z),
                                                   glm::vec3(c.x - a.x, c.y - a.y, c.z - a.z));
            // The sum of the corner normals stands for the face's direction. It is not normalised
            // because only the sign of the dot product is used.
            const aiVector3D n = mesh.mNormals[face.mIndices[0]] + mesh.mNormals[face.mIndices[1]] +
                                 mesh.mNormals[face.mIndices[2]];
            // A triangle without area has a zero cross product and so counts as not agreeing.
            if (glm::dot(geometric, glm::vec3(n.x, n.y, n.z)) > 0.0f)
                ++agreeing;
        }
        // Rounded down: of 200 triangles 194 must agree, of 12 triangles 11.
        EXPECT_GE(agreeing, mesh.mNumFaces * 97 / 100) << "sub-mesh " << index;
    }
}

// What the game's import must make of any file for a Mesh to be built from
// it, each case a small model written for it.
struct ImportCase {
    // Also used as the GoogleTest name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* obj;
    // A plain function pointer, so the lambdas in the table cannot capture anything. A failed
    // ASSERT inside one leaves the lambda, not the test that called it.
    void (*check)(const aiScene& scene);
};

// Two triangles sharing an edge, in full (six corners, each with its normal
// and texture coordinates), then a quad and a pentagon; three objects one
// unit apart along x.
constexpr const char* kSharedEdge =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
    "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";
// OBJ indices count from 1: the quad uses vertices 1 to 4 and the pentagon 5 to 9, so the two
// faces share no position.
constexpr const char* kPolygons =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 3 0 0\nv 3.5 1 0\nv 2.5 2 0\nv 1.5 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
    "f 1/1/1 2/2/1 3/3/1 4/4/1\nf 5/1/1 6/2/1 7/3/1 8/4/1 9/1/1\n";
// The objects start at x = 0, 1 and 2, so a sub-mesh's smallest x tells which object it came from.
constexpr const char* kThreeObjects =
    "v 0 0 0\nv 0.5 0 0\nv 0 0.5 0\nv 1 0 0\nv 1.5 0 0\nv 1 0.5 0\nv 2 0 0\nv 2.5 0 0\nv 2 0.5 0\n"
    "vt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
    "o first\nf 1/1/1 2/2/1 3/3/1\no second\nf 4/1/1 5/2/1 6/3/1\no third\nf 7/1/1 8/2/1 9/3/1\n";

const ImportCase kImportCases[] = {
    {"IdenticalVerticesAreJoined", kSharedEdge,
     [](const aiScene& scene) {
         ASSERT_EQ(scene.mNumMeshes, 1u);
         EXPECT_EQ(scene.mMeshes[0]->mNumFaces, 2u);
         // The triangles 1-2-3 and 1-3-4 share corners 1 and 3 with the same normal and texture
         // coordinates, so six corners less two repeats leaves four vertices.
         EXPECT_EQ(scene.mMeshes[0]->mNumVertices, 4u) << "six corners, four of them different";
     }},
    {"PolygonsBecomeTrianglesOnly", kPolygons,
     [](const aiScene& scene) {
         ASSERT_EQ(scene.mNumMeshes, 1u);
         const aiMesh& mesh = *scene.mMeshes[0];
         // Assimp may flag the triangles as once polygons; no other kind is left.
         EXPECT_TRUE(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE);
         EXPECT_FALSE(mesh.mPrimitiveTypes & (aiPrimitiveType_POINT | aiPrimitiveType_LINE | aiPrimitiveType_POLYGON));
         EXPECT_EQ(mesh.mNumFaces, 5u) << "a quad is two triangles, a pentagon three";
         for (unsigned f = 0; f < mesh.mNumFaces; ++f)
             EXPECT_EQ(mesh.mFaces[f].mNumIndices, 3u) << "face " << f;
     }},
    {"TangentsComeWithEveryVertex", kSharedEdge,
     [](const aiScene& scene) {
         ASSERT_EQ(scene.mNumMeshes, 1u);
         const aiMesh& mesh = *scene.mMeshes[0];
         // Assimp leaves these pointers null when a mesh has no tangents, so they are asserted
         // before the loop reads them.
         ASSERT_NE(mesh.mTangents, nullptr);
         ASSERT_NE(mesh.mBitangents, nullptr);
         // u runs along x, v along y on this square.
         for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
             // On this square the texture coordinates equal the position's x and y, so the tangent
             // must be (1, 0, 0) and the bitangent (0, 1, 0).
             EXPECT_NEAR(mesh.mTangents[v].x, 1.0f, 1e-4f) << "vertex " << v;
             EXPECT_NEAR(mesh.mBitangents[v].y, 1.0f, 1e-4f) << "vertex " << v;
         }
     }},
    {"SubMeshesKeepTheFilesOrder", kThreeObjects,
     [](const aiScene& scene) {
         ASSERT_EQ(scene.mNumMeshes, 3u);
         // Sub-mesh 1 must start at x = 1, and so on; any reordering shows as a wrong number. This
         // matters because drawing code picks sub-meshes by index.
         for (unsigned index = 0; index < 3; ++index)
             EXPECT_FLOAT_EQ(boundsOf(*scene.mMeshes[index]).min.x, static_cast<float>(index)) << "sub-mesh " << index;
     }},
};

void PrintTo(const ImportCase& test, std::ostream* out) { *out << test.name; }

class ModelImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ModelImportTest, GivesWhatAMeshIsBuiltFrom)
{
    TempDir dir;
    Assimp::Importer importer;
    const aiScene* scene = importModel(importer, dir.write("model.obj", GetParam().obj));
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    GetParam().check(*scene);
}

// The case name becomes part of the test's name, so one case can be run with a filter.
INSTANTIATE_TEST_SUITE_P(GamesImport, ModelImportTest, ::testing::ValuesIn(kImportCases),
                         [](const ::testing::TestParamInfo<ImportCase>& test) { return test.param.name; });

class ModelMeshTest : public GlTest, public ::testing::WithParamInterface<ModelFile> {};

TEST_P(ModelMeshTest, EveryDrawnSubMeshLoadsThroughTheGamesMesh)
{
    TempDir dir;
    // A minimal shader whose output depends on the normal and the texture coordinates, so that the
    // linker keeps all three attributes active.
    Shader* shader = new Shader(
        dir.write("m.vert",
                  "#version 330 core\nlayout(location = 0) in vec3 position;\nlayout(location = 1) in vec3 normal;\n"
                  "layout(location = 2) in vec2 uv;\nout vec3 shade;\n"
                  "void main() { shade = normal + vec3(uv, 0.0); gl_Position = vec4(position, 1.0); }\n"),
        dir.write(
            "m.frag",
            "#version 330 core\nin vec3 shade;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(shade, 1.0); }\n"));
    // Mesh is given the catalogue's relative path, not one from runtimePath, so the working
    // directory must be the runtime folder while meshes are built.
    ScopedWorkingDirectory inRuntime(ZENTHRA_RUNTIME_DIR);
    for (unsigned index : GetParam().drawnSubMeshes) {
        // Each mesh goes out of scope at the end of its turn, so the shader outlives them all and
        // is destroyed once after the loop.
        scene::Mesh mesh(GetParam().path, shader, nullptr, index);
        EXPECT_NE(mesh.vao, 0u) << "sub-mesh " << index;
        // The same rule as one vertex triple per triangle, seen from the built mesh: no vertex is
        // used twice.
        EXPECT_EQ(mesh.indexCount, mesh.vertexCount) << "sub-mesh " << index;
        EXPECT_GT(mesh.indexCount, 0u) << "sub-mesh " << index;
        if (!GetParam().normalMapped)
            continue;
        // Tangents come out nearly perpendicular to the normals when the triples
        // are triangles; triples of unrelated vertices point anywhere.
        unsigned perpendicular = 0;
        // Normals and tangents are flat arrays with three floats per vertex: vertex 2 has its
        // values at 6, 7 and 8.
        for (unsigned v = 0; v < mesh.vertexCount; ++v) {
            const glm::vec3 n(mesh.normals[3 * v], mesh.normals[3 * v + 1], mesh.normals[3 * v + 2]);
            const glm::vec3 t(mesh.tangents[3 * v], mesh.tangents[3 * v + 1], mesh.tangents[3 * v + 2]);
            // For unit vectors a dot product under 0.6 means that they stand more than about 53
            // degrees apart. The bound is loose because a tangent computed per triangle need not
            // be square to a smoothed normal.
            if (std::abs(glm::dot(n, t)) < 0.6f)
                ++perpendicular;
        }
        EXPECT_GE(perpendicular, mesh.vertexCount * 9 / 10) << "sub-mesh " << index;
    }
    destroyShader(shader);
}

// Makes a GoogleTest name from a path by skipping the 7 characters of "Models/", stopping at the
// first dot and turning other characters into underscores: "Models/eve/eve_ld.dae" gives
// eve_eve_ld. Paths must begin with that folder, and two files that differ only in their extension
// would get the same name, which GoogleTest rejects.
auto modelName = [](const ::testing::TestParamInfo<ModelFile>& test) {
    std::string name;
    for (const char* c = test.param.path + 7; *c && *c != '.'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
};

INSTANTIATE_TEST_SUITE_P(EveryGameModel, ModelFileTest, ::testing::ValuesIn(modelFiles()), modelName);
INSTANTIATE_TEST_SUITE_P(EveryGameModel, ModelMeshTest, ::testing::ValuesIn(modelFiles()), modelName);

class ModelShapeTest : public ::testing::Test {
protected:
    const aiScene* import(const char* path)
    {
        const aiScene* scene = importModel(importer, runtimePath(path));
        EXPECT_NE(scene, nullptr) << importer.GetErrorString();
        return scene;
    }
    Assimp::Importer importer;
};

// The enemy scales its model by 0.003 around a capsule 1.4 units tall and 0.8 wide.
TEST_F(ModelShapeTest, RobotIsAbout470UnitsTallAnd270WideAroundItsOrigin)
{
    const aiScene* scene = import("Models/eve/eve_ld.dae");
    ASSERT_NE(scene, nullptr);
    Box all;
    // Sub-meshes 0 and 3 are left out because they are not drawn and must not widen the measured
    // robot.
    for (unsigned index : {1u, 2u, 4u, 5u, 6u, 7u}) {
        const Box part = boundsOf(*scene->mMeshes[index]);
        // Adding the two opposite corners of a part's box is enough to make the whole box fit.
        all.add(part.min);
        all.add(part.max);
    }
    // At the scale of 0.003 these come to 470 * 0.003 = 1.41 and 270 * 0.003 = 0.81, the capsule's
    // height and width. The tolerance of 20 is 0.06 after scaling.
    EXPECT_NEAR(all.size().y, 470.0f, 20.0f);
    EXPECT_NEAR(all.size().x, 270.0f, 15.0f);
    EXPECT_LE(all.size().z, 270.0f);
    // The scaling is done around the model's origin, so a robot off centre would be drawn beside
    // its capsule.
    EXPECT_NEAR(all.center().x, 0.0f, 5.0f);
    EXPECT_NEAR(all.center().y, 0.0f, 15.0f);
    EXPECT_NEAR(all.center().z, 0.0f, 15.0f);
}

// Which piece is which, as the enemy draws them: 5 the body (lowest), 1 the
// head above it, 2 the eyes in front of the head, 6 and 7 the arms on either
// side; 0 and 3 are present but not drawn.
TEST_F(ModelShapeTest, RobotSubMeshesComeBackInTheOrderTheEnemyDrawsThem)
{
    const aiScene* scene = import("Models/eve/eve_ld.dae");
    ASSERT_NE(scene, nullptr);
    // Eight sub-meshes are needed because the highest index used below is 7.
    ASSERT_GE(scene->mNumMeshes, 8u);
    const Box head = boundsOf(*scene->mMeshes[1]);
    const Box eyes = boundsOf(*scene->mMeshes[2]);
    const Box gear = boundsOf(*scene->mMeshes[4]);
    const Box body = boundsOf(*scene->mMeshes[5]);
    const Box left = boundsOf(*scene->mMeshes[6]);
    const Box right = boundsOf(*scene->mMeshes[7]);
    EXPECT_LT(body.min.y, -200.0f);
    // The head's centre, not its lower edge, is compared, so head and body may overlap at the
    // neck.
    EXPECT_GT(head.center().y, body.max.y);
    EXPECT_GT(eyes.max.z, head.max.z) << "the eyes sit on the front of the head";
    // The eyes must lie wholly within the head's height, which tells them apart from the gear and
    // the arms.
    EXPECT_GT(eyes.min.y, head.min.y);
    EXPECT_LT(eyes.max.y, head.max.y);
    EXPECT_GT(gear.size().x, head.size().x) << "the ear pods stick out of the head";
    // An arm's centre must lie beyond the body's side, with 6 on the negative x side and 7 on the
    // positive. Swapped arms fail both checks.
    EXPECT_LT(left.center().x, body.min.x);
    EXPECT_GT(right.center().x, body.max.x);
    EXPECT_GT(scene->mMeshes[0]->mNumFaces, 0u);
    EXPECT_GT(scene->mMeshes[3]->mNumFaces, 0u);
}

// Drawn 100 times larger and 250 units up, the duck floats just above the robot's head.
TEST_F(ModelShapeTest, DuckIsAboutOneUnitLongAndFloatsAboveTheRobotsHead)
{
    const aiScene* duck = import("Models/duck/duck.dae");
    ASSERT_NE(duck, nullptr);
    const Box box = boundsOf(*duck->mMeshes[0]);
    EXPECT_NEAR(std::max(box.size().x, box.size().z), 1.0f, 0.1f);
    // An Assimp importer holds one scene and frees it at the next read, so the robot needs its own
    // importer while `duck` is still in use.
    Assimp::Importer robotImporter;
    const aiScene* robot = importModel(robotImporter, runtimePath("Models/eve/eve_ld.dae"));
    ASSERT_NE(robot, nullptr);
    // The translation is applied before the scale, so the lift is scaled too: a point at y = 0
    // goes to 2.5 and then to 250.
    const glm::mat4 placement = glm::translate(glm::scale(glm::mat4(1.0f), glm::vec3(100.0f)), glm::vec3(0, 2.5f, 0));
    const Box placed = boundsOf(*duck->mMeshes[0], placement);
    float headTop = -FLT_MAX;
    // The head, the eyes and the gear are the pieces that can form the robot's top; the body and
    // the arms are not measured.
    for (unsigned index : {1u, 2u, 4u})
        headTop = std::max(headTop, boundsOf(*robot->mMeshes[index]).max.y);
    EXPECT_GT(placed.min.y, headTop);
    // The gap must stay under 40 model units, which is 0.12 once the robot's scale of 0.003 is
    // applied.
    EXPECT_LT(placed.min.y, headTop + 40.0f);
}

TEST_F(ModelShapeTest, SphereHasRadiusOne)
{
    const aiScene* scene = import("Models/sphere/sphere.obj");
    ASSERT_NE(scene, nullptr);
    const aiMesh& mesh = *scene->mMeshes[0];
    // The length is measured from the origin, so this checks that the sphere is centred as well as
    // its radius.
    for (unsigned i = 0; i < mesh.mNumVertices; ++i)
        ASSERT_NEAR(mesh.mVertices[i].Length(), 1.0f, 1e-4f) << i;
}

// After T(0.09, -0.05, -0.18) * S(0.002) * R(190 degrees, y) the gun sits at
// the lower right of the view and its muzzle points away from the eye.
TEST_F(ModelShapeTest, GunIsAbout100UnitsLongAndPointsAwayFromTheEye)
{
    const aiScene* scene = import("Models/gun2.obj");
    ASSERT_NE(scene, nullptr);
    const aiMesh& mesh = *scene->mMeshes[0];
    const Box own = boundsOf(mesh);
    EXPECT_NEAR(own.size().z, 100.0f, 10.0f);
    // Read from right to left for a vertex: turn by 190 degrees, shrink to 0.002, then move into
    // place.
    const glm::mat4 model = glm::rotate(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.09f, -0.05f, -0.18f)), glm::vec3(0.002f)),
        glm::radians(190.0f), glm::vec3(0, 1, 0));
    // Follows the two ends of the model's z axis through the transform. With a length of 100 the
    // muzzle ends up 100 * 0.002 * cos(10 degrees), about 0.197, farther along negative z, which
    // clears the 0.15 asked for, and about 0.035 towards negative x.
    const glm::vec3 back = glm::vec3(model * glm::vec4(0, 0, own.min.z, 1));
    const glm::vec3 muzzle = glm::vec3(model * glm::vec4(0, 0, own.max.z, 1));
    EXPECT_LT(muzzle.z, back.z - 0.15f) << "the muzzle is farther from the eye than the back";
    EXPECT_LT(muzzle.x, back.x) << "the barrel leans towards the middle of the view";
    const Box eye = boundsOf(mesh, model);
    // The eye looks along negative z, so the largest z belongs to the vertex nearest to it.
    EXPECT_LT(eye.max.z, -0.1f) << "no part of the gun comes nearer than the near plane";
    EXPECT_GT(eye.min.x, 0.0f) << "the gun is held on the right";
    EXPECT_LT(eye.max.y, 0.0f) << "below the line of sight";
}

// The pickup draws its capsule through T(0, 0.5, -0.2) * S(0.5) * R(70 degrees, x)
// inside its sphere of radius 1.
TEST_F(ModelShapeTest, CapsuleSitsInsideThePickupsSphere)
{
    const aiScene* scene = import("Models/capsule.dae");
    ASSERT_NE(scene, nullptr);
    // The translation makes up for a capsule whose centre is not at its own origin. For the placed
    // centre to be 0, the turned and halved centre must be (0, -0.5, 0.2), which puts the model's
    // centre about 1.08 units from its origin. Moving the pivot in the file therefore breaks this
    // test.
    const glm::mat4 inner = glm::rotate(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, -0.2f)), glm::vec3(0.5f)), glm::radians(70.0f),
        glm::vec3(1, 0, 0));
    const Box placed = boundsOf(*scene->mMeshes[0], inner);
    for (int axis = 0; axis < 3; ++axis) {
        // Indices 0, 1 and 2 are x, y and z. The bounds of 0.9 leave a margin inside the sphere's
        // radius of 1 along each axis.
        EXPECT_NEAR(placed.center()[axis], 0.0f, 0.05f) << axis;
        EXPECT_GT(placed.min[axis], -0.9f) << axis;
        EXPECT_LT(placed.max[axis], 0.9f) << axis;
    }
    // The upper bounds alone would accept a tiny capsule, so its longest side must also exceed 0.8
    // of the sphere's diameter of 2.
    EXPECT_GT(std::max(placed.size().x, std::max(placed.size().y, placed.size().z)), 0.8f) << "clearly visible";
}

}  // namespace
}  // namespace zenthra::test
