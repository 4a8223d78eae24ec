#pragma once

#include <string>

#include <assimp/Importer.hpp>

struct aiScene;

namespace zenthra::render {

// The one way the game imports a model file: through ModelFileSystem, with
// the post-processing the Mesh's arrays are built from (tangent space,
// identical vertices joined, triangles only, sorted by primitive type). The
// mesh and the model check in a process of its own both call it, so that a
// file that passed its check is imported in the game exactly as it was there.
// The scene belongs to `importer`; null when the file does not import.
const aiScene* importModel(Assimp::Importer& importer, const std::string& path);

}  // namespace zenthra::render
