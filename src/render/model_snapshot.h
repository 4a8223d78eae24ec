#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zenthra::render {

// The bytes of a model file and of the files its import asks for (an OBJ's
// material library), each read once, while the game starts. The model's
// check in a process of its own and the game's own import read only these
// bytes, through SnapshotFileSystem, so what passed the check is what the
// game imports, whatever happens to the files on the disk meanwhile. A file
// that cannot be read within the bounds is kept as missing, and is missing
// to both.
class ModelSnapshot {
public:
    // The game's models are a few hundred kilobytes: a model's files
    // together at most this, so that a huge or endless file in the data
    // folder cannot fill the game's memory.
    static constexpr size_t kMaxBytes = size_t{8} << 20;
    // The model and the files its import may ask for besides.
    static constexpr size_t kMaxFiles = 8;

    ModelSnapshot() = default;
    // Reads the model file at `path`, as the game and Assimp name it.
    explicit ModelSnapshot(const std::string& path);

    const std::string& modelPath() const { return model; }
    // Whether the model file itself was read: a missing file, a pipe, a
    // device, a folder or one past the bound is no model to check.
    bool holdsTheModel() const { return bytes(model) != nullptr; }

    // Reads each of `paths` that the snapshot does not know yet, as long as
    // the bounds allow; false when none was new.
    bool add(const std::vector<std::string>& paths);
    // The bytes of `path`; null when it is missing or was never asked for.
    const std::string* bytes(const std::string& path) const;
    bool knows(const std::string& path) const { return files.count(path) != 0; }

    // The whole snapshot as bytes, for the checker process, and back.
    std::string serialized() const;
    static std::optional<ModelSnapshot> fromSerialized(const std::string& text);

private:
    void read(const std::string& path);

    std::string model;
    // Null for a file kept as missing.
    std::map<std::string, std::optional<std::string>> files;
    size_t totalBytes = 0;
};

}  // namespace zenthra::render
