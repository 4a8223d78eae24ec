/*
 * Turns a list of sub-meshes into an Assimp scene and exports it to disk. writeModel creates the
 * target folder, has buildScene wrap each part as a mesh under its own child node, and frees the
 * scene once the exporter has returned. A COLLADA file is then read back and rewritten by
 * pinDates, so the export has to be complete by then. A failed export or rewrite comes back as
 * false.
 */
#include "model_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>

namespace {

// The importer joins vertices that agree in position, normal and texture
// coordinates within 1e-5. Shifting each triangle's texture coordinates by a
// multiple of this step, different for every triangle near it, keeps its
// three corners its own; the whole shift stays under a quarter texel.
constexpr float kTriangleShift = 2e-5f;
// The largest shift is 47 * 2e-5 = 0.00094, just under a quarter texel on a picture 256 wide
// (0.00098). Triangles 48 apart in the list get the same shift.
constexpr unsigned kShiftSteps = 48;

// Reads positions, normals and uvs with one index, so all three must have the same length, and
// each run of three vertices becomes a face. The caller owns the result.
aiMesh* toAssimp(const MeshData& part)
{
    aiMesh* mesh = new aiMesh;
    mesh->mName = part.name;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    const unsigned count = static_cast<unsigned>(part.positions.size());
    mesh->mNumVertices = count;
    mesh->mVertices = new aiVector3D[count];
    mesh->mNormals = new aiVector3D[count];
    mesh->mTextureCoords[0] = new aiVector3D[count];
    mesh->mNumUVComponents[0] = 2;
    for (unsigned i = 0; i < count; ++i) {
        mesh->mVertices[i] = aiVector3D(part.positions[i].x, part.positions[i].y, part.positions[i].z);
        mesh->mNormals[i] = aiVector3D(part.normals[i].x, part.normals[i].y, part.normals[i].z);
        // i / 3 is the triangle's number, so its three corners move together and the mapping is
        // not stretched: vertices 3, 4 and 5 all shift by 2e-5, while 144 to 146 start over at 0.
        mesh->mTextureCoords[0][i] = aiVector3D(part.uvs[i].x + kTriangleShift * (i / 3 % kShiftSteps), part.uvs[i].y,
                                                0.0f);
    }
    mesh->mNumFaces = count / 3;
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        // No vertex is shared between faces, so the indices just count up: face 2 uses 6, 7 and 8.
        mesh->mFaces[f].mIndices = new unsigned[3]{3 * f, 3 * f + 1, 3 * f + 2};
    }
    return mesh;
}

// The scene owns everything it points to and frees it in its destructor.
aiScene* buildScene(const std::vector<MeshData>& parts)
{
    aiScene* scene = new aiScene;
    scene->mNumMaterials = 1;
    // The meshes keep Assimp's default material index 0, so one empty material serves them all.
    scene->mMaterials = new aiMaterial* [1] { new aiMaterial };
    scene->mNumMeshes = static_cast<unsigned>(parts.size());
    scene->mMeshes = new aiMesh*[parts.size()];
    scene->mRootNode = new aiNode("root");
    scene->mRootNode->mNumChildren = static_cast<unsigned>(parts.size());
    scene->mRootNode->mChildren = new aiNode*[parts.size()];
    for (unsigned i = 0; i < parts.size(); ++i) {
        scene->mMeshes[i] = toAssimp(parts[i]);
        aiNode* node = new aiNode(parts[i].name);
        node->mParent = scene->mRootNode;
        node->mNumMeshes = 1;
        // Node i refers to mesh i, which keeps nodes, meshes and parts in the same order.
        node->mMeshes = new unsigned[1]{i};
        scene->mRootNode->mChildren[i] = node;
    }
    return scene;
}

// Replaces the text between every <tag> and its </tag>.
void replaceElementText(std::string& text, const std::string& tag, const std::string& value)
{
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    // The search resumes at the start of the inserted value, so the value must not contain the
    // opening tag itself. An opening tag with no closing tag ends the work and leaves the
    // remaining text as it is.
    for (size_t start = text.find(open); start != std::string::npos; start = text.find(open, start)) {
        start += open.size();
        const size_t end = text.find(close, start);
        if (end == std::string::npos)
            return;
        text.replace(start, end - start, value);
    }
}

bool pinDates(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    // The same path is truncated below, so the whole text has to be in memory and the reader
    // closed before that.
    in.close();
    std::string text = contents.str();
    for (const char* tag : {"created", "modified"})
        replaceElementText(text, tag, "2000-01-01T00:00:00");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

bool writeModel(const std::vector<MeshData>& parts, const std::string& path, const std::string& format)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    aiScene* scene = buildScene(parts);
    Assimp::Exporter exporter;
    const bool exported = exporter.Export(scene, format, path) == AI_SUCCESS;
    // The exporter keeps its own error text, so the scene can be freed here for both outcomes,
    // before the message is read.
    delete scene;
    if (!exported) {
        std::cerr << "cannot write " << path << ": " << exporter.GetErrorString() << std::endl;
        return false;
    }
    return format != "collada" || pinDates(path);
}
