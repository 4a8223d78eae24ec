#pragma once

#include <string>
#include <vector>

#include <assimp/Importer.hpp>

struct aiScene;

namespace zenthra::render {

class ModelSnapshot;

// The one way the game imports a model: from its snapshot, through
// SnapshotFileSystem, with the post-processing the Mesh's arrays are built
// from (tangent space, identical vertices joined, triangles only, sorted by
// primitive type). The model check in a process of its own and the game call
// it with the same snapshot, so that a model that passed its check is
// imported in the game exactly as it was there. `asked`, when given,
// collects the names the import asked for that the snapshot does not know.
// The scene belongs to `importer`; null when the model does not import.
const aiScene* importModel(Assimp::Importer& importer, const ModelSnapshot& snapshot,
                           std::vector<std::string>* asked = nullptr);

// The snapshot's model imported after the files its import asks for are
// read into the snapshot: what the model's check would see, imported in this
// process without a check.
const aiScene* importModelUnchecked(Assimp::Importer& importer, ModelSnapshot& snapshot);

// The same for the model file at `path`, read now: for tools and tests.
const aiScene* importModel(Assimp::Importer& importer, const std::string& path);

}  // namespace zenthra::render
