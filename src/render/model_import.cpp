#include "render/model_import.h"

#include <assimp/postprocess.h>

#include "render/model_file_system.h"

namespace zenthra::render {

namespace {

constexpr unsigned kImportFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
                                  aiProcess_SortByPType;

}  // namespace

const aiScene* importModel(Assimp::Importer& importer, const std::string& path)
{
    importer.SetIOHandler(new ModelFileSystem);
    return importer.ReadFile(path, kImportFlags);
}

}  // namespace zenthra::render
