/*
 * Runs Assimp over files held in memory instead of over the disk. The path overload reads a
 * snapshot and hands it to the unchecked import, which may import twice. Both end in the snapshot
 * overload, which sets the file handler around ReadFile.
 */
#include "render/model_import.h"

#include <assimp/postprocess.h>

#include "render/model_snapshot.h"
#include "render/snapshot_file_system.h"

namespace zenthra::render {

namespace {

constexpr unsigned kImportFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                                  aiProcess_SortByPType;

}  // namespace

const aiScene* importModel(Assimp::Importer& importer, const ModelSnapshot& snapshot, std::vector<std::string>* asked)
{
    if (!snapshot.holdsTheModel())
        return nullptr;
    importer.SetIOHandler(new SnapshotFileSystem(snapshot, asked));
    const aiScene* scene = importer.ReadFile(snapshot.modelPath(), kImportFlags);
    // The snapshot may go once its model is imported; nothing reads it after.
    importer.SetIOHandler(nullptr);
    return scene;
}

const aiScene* importModelUnchecked(Assimp::Importer& importer, ModelSnapshot& snapshot)
{
    std::vector<std::string> asked;
    const aiScene* scene = importModel(importer, snapshot, &asked);
    // Names new to the snapshot bring a second import, even when their files turn out missing.
    // ReadFile frees the importer's earlier scene, so the first pointer is dead after it.
    return snapshot.add(asked) ? importModel(importer, snapshot) : scene;
}

const aiScene* importModel(Assimp::Importer& importer, const std::string& path)
{
    ModelSnapshot snapshot(path);
    return importModelUnchecked(importer, snapshot);
}

}  // namespace zenthra::render
