#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <sys/types.h>

#include "render/model_snapshot.h"

namespace zenthra::render {

// Assimp is a large parser the game cannot patch: one wrong number in a
// model file can make it allocate without end, crash, or run for minutes.
// So each model is first imported in a process of its own, the model checker
// (model_check.h), under a memory and a time limit, and the game imports in
// its own process only a model whose check passed. A model that failed is
// one that does not import: "Import Failed!!!" for each mesh of it, one line
// on standard error that says why, and the game plays on without it.
//
// What is checked is a snapshot of the model's files, read once when its
// check starts; the game imports that very snapshot, never the files again.
// start() reads it and sets the check going, and returns at once, so that
// the checks run while the window and the textures come up; a thread of the
// checker's own starts the processes, at most kChecksAtOnce at a time, and
// collects their ends. take() waits for the verdict when a mesh needs it.
class ModelChecker {
public:
    // A check that neither works nor ends, waiting on something, is stopped
    // after this long on the clock, counted from its start.
    static constexpr int kWaitSeconds = 15;
    // A check whose import asked for files that were not in its snapshot
    // (an OBJ's material library) is run once more with them.
    static constexpr int kRounds = 2;

    enum class Verdict {
        Refused,
        Passed,
        // No checker to run: the game imports as it did before there were
        // checks, in its own process.
        Unchecked,
    };

    ModelChecker() = default;
    // Stops the checks nobody took.
    ~ModelChecker();
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

    // The checker program. When empty, zenthra_model_check beside the running
    // executable, where the build and the install put it beside the game.
    std::string program;
    // The clock's limit on one check, in seconds.
    int waitSeconds = kWaitSeconds;

    // Reads the model at `path` and sets its check going, unless one is
    // under way or waiting to be taken.
    void start(const std::string& path);
    // Waits for the check of `path`, started here when it was not, and hands
    // over the snapshot that was checked; the check is forgotten, and a later
    // start() reads the files afresh. A model that is missing or cannot be a
    // model file at all needs no process to be refused.
    Verdict take(const std::string& path, ModelSnapshot& checked);

private:
    struct Check {
        ModelSnapshot snapshot;
        int rounds = 0;
        pid_t pid = -1;
        // The game's end of the socket to its standard input and output.
        int channel = -1;
        // What of the snapshot it has not been sent yet.
        std::string unsent;
        std::string asked;
        std::chrono::steady_clock::time_point started;
        bool finished = false;
        Verdict verdict = Verdict::Refused;
        std::string failure;
    };

    void work();
    void spawnWaiting();
    void spawn(Check& check);
    void collectEnded();
    void send(Check& check);
    void readAsked(Check& check);
    void release(Check& check);
    void judge(Check& check, int status);
    void finish(Check& check, Verdict verdict, const std::string& failure);

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Check> checks;
    std::deque<std::string> waiting;
    int running = 0;
    std::thread worker;
    bool stopping = false;
    std::string checkerMissing;
    bool toldCheckerMissing = false;
};

// The game's checks, started at its very beginning and taken by the meshes.
extern ModelChecker modelChecker;

}  // namespace zenthra::render
