#include "render/model_check.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "render/model_import.h"
#include "render/model_snapshot.h"

namespace zenthra::render {

namespace {

// A snapshot's bytes, with room for the names and sizes that frame them.
constexpr size_t kLargestSerializedSnapshot = ModelSnapshot::kMaxBytes + ModelSnapshot::kMaxFiles * 8192;
// Longer than any path the system opens; a longer name is not asked for.
constexpr size_t kLongestAskedName = 4096;

// Never raises a limit the player set lower.
void lowerLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return;
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    limit.rlim_max = std::min(hard, limit.rlim_max);
    setrlimit(resource, &limit);
}

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so an address-space limit would stop the checker before it
// started; there the game hands the sanitizer a watch over resident memory
// instead.
void limitThisProcess()
{
#ifndef __SANITIZE_ADDRESS__
    const rlim_t bytes = rlim_t{kCheckMemoryMegabytes} << 20;
    lowerLimit(RLIMIT_AS, bytes, bytes);
#endif
    // The soft limit's SIGXCPU ends the check with a status that says so,
    // where the kernel's SIGKILL a second later would look like any kill.
    std::signal(SIGXCPU, [](int) { _exit(kCheckOutOfProcessorTime); });
    lowerLimit(RLIMIT_CPU, kCheckSeconds, kCheckSeconds + 1);
    // A crash is an answer here, not something to keep.
    lowerLimit(RLIMIT_CORE, 0, 0);
    std::set_new_handler([] { _exit(kCheckOutOfMemory); });
}

std::optional<ModelSnapshot> snapshotFromStandardInput()
{
    std::string text;
    char chunk[1 << 16];
    for (ssize_t got; (got = read(STDIN_FILENO, chunk, sizeof chunk)) != 0;) {
        if (got < 0 || text.size() + static_cast<size_t>(got) > kLargestSerializedSnapshot)
            return std::nullopt;
        text.append(chunk, static_cast<size_t>(got));
    }
    return ModelSnapshot::fromSerialized(text);
}

void tellAsked(const std::vector<std::string>& asked)
{
    size_t told = 0;
    for (const std::string& name : asked) {
        if (told == ModelSnapshot::kMaxFiles)
            break;
        if (name.size() > kLongestAskedName)
            continue;
        std::cout << name << '\0';
        ++told;
    }
    std::cout.flush();
}

// Every number a Mesh takes from the imported scene, read once here, so that
// a scene that points where it should not crashes the checker, not the game.
float readAsAMeshWould(const aiScene& scene)
{
    float sum = 0.0f;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!mesh)
            continue;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            sum += mesh->mVertices[v].x + mesh->mVertices[v].y + mesh->mVertices[v].z;
            if (mesh->mNormals)
                sum += mesh->mNormals[v].x + mesh->mNormals[v].y + mesh->mNormals[v].z;
            if (mesh->mTextureCoords[0])
                sum += mesh->mTextureCoords[0][v].x + mesh->mTextureCoords[0][v].y;
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            for (unsigned i = 0; i < mesh->mFaces[f].mNumIndices; ++i)
                sum += static_cast<float>(mesh->mFaces[f].mIndices[i]);
        }
    }
    return sum;
}

}  // namespace

int runModelCheck(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zenthra_model_check MODEL_FILE | " << kCheckSnapshotArgument << " <SNAPSHOT" << std::endl;
        return kCheckUsage;
    }
    // A check nobody waits for any more has no reason to go on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    limitThisProcess();
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    if (std::string(argv[1]) == kCheckSnapshotArgument) {
        const std::optional<ModelSnapshot> snapshot = snapshotFromStandardInput();
        if (!snapshot)
            return kCheckUsage;
        std::vector<std::string> asked;
        scene = importModel(importer, *snapshot, &asked);
        tellAsked(asked);
    } else {
        scene = importModel(importer, argv[1]);
    }
    if (!scene)
        return kCheckDidNotImport;
    [[maybe_unused]] volatile float read = readAsAMeshWould(*scene);
    return 0;
}

}  // namespace zenthra::render
