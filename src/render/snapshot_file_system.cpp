/*
 * Answers Assimp's file requests from the bytes of a ModelSnapshot. Exists and Open share find, so
 * merely asking whether a file exists is enough to note an unknown name. The streams read the
 * snapshot's bytes in place, so it must outlive them and stay unchanged meanwhile.
 */
#include "render/snapshot_file_system.h"

#include <algorithm>
#include <cstdint>

#include <assimp/MemoryIOWrapper.h>

#include "render/model_snapshot.h"

namespace zenthra::render {

SnapshotFileSystem::SnapshotFileSystem(const ModelSnapshot& files, std::vector<std::string>* asked)
    : snapshot(files), unknown(asked)
{
}

const std::string* SnapshotFileSystem::find(const char* path) const
{
    if (!path)
        return nullptr;
    if (unknown && !snapshot.knows(path) && std::find(unknown->begin(), unknown->end(), path) == unknown->end())
        unknown->push_back(path);
    return snapshot.bytes(path);
}

bool SnapshotFileSystem::Exists(const char* path) const { return find(path) != nullptr; }

// Only read: an import never writes.
Assimp::IOStream* SnapshotFileSystem::Open(const char* path, const char* mode)
{
    // "rb" passes; "wb", "a" or "r+" yields null before find runs, so that name is not noted.
    const std::string* bytes = mode && std::string(mode).find_first_of("wa+") == std::string::npos ? find(path)
                                                                                                   : nullptr;
    if (!bytes)
        return nullptr;
    return new Assimp::MemoryIOStream(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
}

void SnapshotFileSystem::Close(Assimp::IOStream* stream) { delete stream; }

}  // namespace zenthra::render
