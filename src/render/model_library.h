#pragma once

#include <map>
#include <memory>
#include <string>

#include "render/imported_model.h"

namespace zenthra::render {

// The level's models: each file read once into a snapshot and checked in a
// process of its own (ModelChecker), then imported once in the game, from
// that snapshot, and shared by every mesh made from it. So a model that
// passed its check costs the game about what the check measured, however
// many meshes take their sub-mesh from it.
class ModelLibrary {
public:
    // Sets the check of `path` going, unless the model is here already.
    void start(const std::string& path);
    // The model at `path`, checked and imported the first time it is asked
    // for; null when its check refused it or it does not import.
    std::shared_ptr<const ImportedModel> model(const std::string& path);
    // Forgets every model, so that the next level reads and checks its files
    // afresh; the meshes keep the models they hold.
    void clear() { models.clear(); }

private:
    std::map<std::string, std::shared_ptr<const ImportedModel>> models;
};

// The level's models, filled as its meshes are made.
extern ModelLibrary modelLibrary;

}  // namespace zenthra::render
