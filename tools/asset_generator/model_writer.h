#pragma once

#include <string>
#include <vector>

#include "mesh_data.h"

// Writes sub-meshes with Assimp's exporter ("collada" or "obj"), in the given
// order, which is the order the game's importer reads them back in. Every
// vertex gets a colour of its own: the game's importer joins identical
// vertices, and the unique colour keeps each triangle's three vertices
// together so the game's tangents (per consecutive triple) stay right.
// COLLADA's creation and modification dates are pinned so the file is the
// same on every run. Returns false when the file cannot be written.
bool writeModel(const std::vector<MeshData>& parts, const std::string& path, const std::string& format);
