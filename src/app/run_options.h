#pragma once

#include <string>

namespace zenthra::app {

// What the command line asks of a run of the game: plain play, play written
// to a recording as it goes, or a recording played back, paced to its own
// time or as fast as the machine draws.
struct RunOptions {
    enum class Mode { Play, Record, Replay, TimeDemo, Help, Version };
    Mode mode = Mode::Play;
    std::string file;
};

// The options the game takes, as `zenthra --help` lists them.
extern const char* const kUsage;
// The game's version, as `zenthra --version` prints it and a recording names it.
extern const char* const kGameVersion;

// False, with the reason in `error`, for a command line the game does not take.
bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error);

}  // namespace zenthra::app
