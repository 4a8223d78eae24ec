#pragma once

#include <chrono>
#include <map>
#include <string>
#include <tuple>

#include <sys/types.h>

namespace zenthra::render {

// Assimp is a large parser the game cannot patch: one wrong number in a
// model file can make it allocate without end, crash, or run for minutes.
// So each model file is first imported in a process of its own, the model
// checker, under a memory and a time limit, and the game imports in its own
// process only a file whose check passed. A file that failed is one that
// does not import: "Import Failed!!!" for each mesh of it, one line on
// standard error that says why, and the game plays on without it.
//
// start() sets a check going and returns at once, so that the checks run
// while the window and the textures come up; passed() waits for the verdict
// when a mesh needs it. A file is checked once for as long as it stays the
// same file: the same path, inode, size and modification time.
class ModelChecker {
public:
    // A check that needs more memory or processor time than this is stopped
    // and its file refused. Processor time, not the clock's, so that a busy
    // machine does not turn a good model into a refused one.
    static constexpr unsigned kMemoryMegabytes = 1024;
    static constexpr int kSeconds = 5;
    // A check that neither works nor ends, waiting on something, is stopped
    // after this long on the clock, counted from its start.
    static constexpr int kWaitSeconds = 15;

    ModelChecker() = default;
    // Stops the checks nobody waited for.
    ~ModelChecker();
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

    // The checker program. When empty, zenthra_model_check beside the running
    // executable, where the build and the install put it beside the game.
    std::string program;

    void start(const std::string& path);
    // Whether the game may import `path`: false for a file that is missing or
    // not a regular file of a model's size, and for one whose check failed.
    bool passed(const std::string& path);

private:
    using FileIdentity = std::tuple<dev_t, ino_t, off_t, long, long>;
    struct Check {
        FileIdentity identity;
        pid_t pid = -1;
        std::chrono::steady_clock::time_point started;
        bool finished = false;
        bool ok = false;
    };

    Check* checkFor(const std::string& path);
    void spawn(const std::string& path, Check& check);
    void await(const std::string& path, Check& check);

    std::map<std::string, Check> checks;
    bool toldCheckerMissing = false;
};

// The game's checks, started at its very beginning and consulted by every Mesh.
extern ModelChecker modelChecker;

// The checker program's whole work, in its own process: limits its memory
// and time, imports the file named by its one argument as the game does,
// reads every sub-mesh as a Mesh would, and exits 0 when all of it went well.
int runModelCheck(int argc, char** argv);

}  // namespace zenthra::render
