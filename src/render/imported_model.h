#pragma once

#include <assimp/Importer.hpp>

struct aiScene;

namespace zenthra::render {

// A model file's scene as the game imported it, once, for every Mesh made
// from it: the importer owns the scene, and the record lives as long as the
// last mesh that holds it.
struct ImportedModel {
    ImportedModel() = default;
    ImportedModel(const ImportedModel&) = delete;
    ImportedModel& operator=(const ImportedModel&) = delete;

    Assimp::Importer importer;
    const aiScene* scene = nullptr;
};

}  // namespace zenthra::render
