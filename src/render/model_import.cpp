#include "render/model_import.h"

#include <memory>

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
    // The importer owns a handler it is given until it is handed nullptr,
    // which gives it back; the snapshot may go once its model is imported.
    const auto files = std::make_unique<SnapshotFileSystem>(snapshot, asked);
    importer.SetIOHandler(files.get());
    const aiScene* scene = importer.ReadFile(snapshot.modelPath(), kImportFlags);
    importer.SetIOHandler(nullptr);
    return scene;
}

const aiScene* importModelUnchecked(Assimp::Importer& importer, ModelSnapshot& snapshot)
{
    std::vector<std::string> asked;
    const aiScene* scene = importModel(importer, snapshot, &asked);
    return snapshot.add(asked) ? importModel(importer, snapshot) : scene;
}

const aiScene* importModel(Assimp::Importer& importer, const std::string& path)
{
    ModelSnapshot snapshot(path);
    return importModelUnchecked(importer, snapshot);
}

}  // namespace zenthra::render
