/*
 * Puts one check of the path before Assimp's own disk access, so that what is reported as existing
 * and what opens meet the same bound.
 */
#include "render/model_file_system.h"

#include "platform/bounded_file.h"

namespace zenthra::render {

namespace {

bool usable(const char* path)
{
    return platform::checkBoundedFile(path, ModelFileSystem::kMaxFileBytes) == platform::FileCheck::Ok;
}

}  // namespace

bool ModelFileSystem::Exists(const char* path) const { return usable(path); }

Assimp::IOStream* ModelFileSystem::Open(const char* path, const char* mode)
{
    return usable(path) ? DefaultIOSystem::Open(path, mode) : nullptr;
}

}  // namespace zenthra::render
