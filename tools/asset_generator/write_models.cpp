#include "asset_outputs.h"
#include "model_writer.h"
#include "models.h"

bool writeModels(const std::filesystem::path& root)
{
    const std::filesystem::path models = root / "Models";
    return writeModel(models::robot(), (models / "eve/eve_ld.dae").string(), "collada") &&
           writeModel({models::duck()}, (models / "duck/duck.dae").string(), "collada") &&
           writeModel({models::sphere()}, (models / "sphere/sphere.obj").string(), "obj") &&
           writeModel({models::gun()}, (models / "gun2.obj").string(), "obj") &&
           writeModel({models::capsule()}, (models / "capsule.dae").string(), "collada");
}
