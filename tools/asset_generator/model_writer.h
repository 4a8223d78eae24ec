#pragma once

#include <string>
#include <vector>

#include "mesh_data.h"

// Writes sub-meshes with Assimp's exporter ("collada" or "obj"), in the given
// order, which is the order the game's importer reads them back in. The
// game computes tangents per consecutive vertex triple, so each triangle
// keeps three vertices of its own through the importer's vertex joining.
// COLLADA's creation and modification dates are pinned so the file is the
// same on every run. Returns false when the file cannot be written.
bool writeModel(const std::vector<MeshData>& parts, const std::string& path, const std::string& format);
