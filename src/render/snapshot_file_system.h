#pragma once

#include <string>
#include <vector>

#include <assimp/IOSystem.hpp>

namespace zenthra::render {

class ModelSnapshot;

// What Assimp sees of the disk while it imports a model: the files of its
// snapshot and nothing else. A name the snapshot does not know is missing;
// when `asked` is given, it collects those names, so that the files an
// import wants can be read into the snapshot before its final check.
class SnapshotFileSystem : public Assimp::IOSystem {
public:
    explicit SnapshotFileSystem(const ModelSnapshot& files, std::vector<std::string>* asked = nullptr);

    bool Exists(const char* path) const override;
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;

private:
    // Null for a file the snapshot does not hold, after noting its name.
    const std::string* find(const char* path) const;

    const ModelSnapshot& snapshot;
    std::vector<std::string>* unknown;
};

}  // namespace zenthra::render
