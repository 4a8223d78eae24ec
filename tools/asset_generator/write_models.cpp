/*
 * Builds the generator's models and writes them under the root, as Collada or OBJ. The && chain
 * stops at the first failure: later models are not built, and files already written stay.
 */
#include "asset_files.h"
#include "asset_outputs.h"
#include "model_writer.h"
#include "models.h"

bool writeModels(const std::filesystem::path& root)
{
    namespace assets = zenthra::assets;
    return writeModel(models::robot(), (root / assets::kEveModel).string(), "collada") &&
           writeModel({models::duck()}, (root / assets::kDuckModel).string(), "collada") &&
           writeModel({models::sphere()}, (root / assets::kSphereModel).string(), "obj") &&
           writeModel({models::gun()}, (root / assets::kGunModel).string(), "obj") &&
           writeModel({models::capsule()}, (root / assets::kCapsuleModel).string(), "collada");
}
