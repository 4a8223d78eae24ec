#pragma once

#include <vector>

#include "mesh_data.h"

// The game's models, in the units and orientation their objects draw them at.
namespace models {

// "eve/eve_ld.dae": the enemy robot, about 470 units tall and 270 wide around
// its origin, in eight sub-meshes, then five of the same robot cut coarser
// (see robot_model.cpp for which is which).
std::vector<MeshData> robot();
// "duck/duck.dae": about one unit long, standing on its origin, facing +z.
MeshData duck();
// The same duck cut coarser, for the robot's coarser model.
MeshData duckLowDetail();
// "sphere/sphere.obj": radius 1 about the origin.
MeshData sphere();
// "gun2.obj": about 100 units long, barrel along +z, grip down.
MeshData gun();
// "capsule.dae": placed so that the pickup's capsule transform brings it to
// the middle of the pickup's unit sphere.
MeshData capsule();

}  // namespace models
