/*
 * Keeps one result per path, null for a model that failed, so that a failure is not checked again
 * until clear(). start() and model() look in the same map, and only a path not yet in it reaches
 * the checker.
 */
#include "render/model_library.h"

#include "render/model_checker.h"
#include "render/model_import.h"
#include "render/model_snapshot.h"

namespace zenthra::render {

ModelLibrary modelLibrary;

void ModelLibrary::start(const std::string& path)
{
    if (!models.count(path))
        modelChecker.start(path);
}

std::shared_ptr<const ImportedModel> ModelLibrary::model(const std::string& path)
{
    const auto found = models.find(path);
    if (found != models.end())
        return found->second;
    ModelSnapshot snapshot;
    auto imported = std::make_shared<ImportedModel>();
    switch (modelChecker.take(path, snapshot)) {
    case ModelChecker::Verdict::Refused: break;
    case ModelChecker::Verdict::Passed: imported->scene = importModel(imported->importer, snapshot); break;
    case ModelChecker::Verdict::Unchecked: imported->scene = importModelUnchecked(imported->importer, snapshot); break;
    }
    // A refused model and a failed import both arrive here without a scene.
    if (!imported->scene)
        imported.reset();
    return models[path] = imported;
}

}  // namespace zenthra::render
