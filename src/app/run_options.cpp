/*
 * Turns the command line into a RunOptions value, or into a one-line reason for refusing it. Help
 * and version must stand alone, while the options in the table share one rule: exactly one
 * non-empty file name follows.
 */
#include "app/run_options.h"

namespace zenthra::app {

const char* const kGameVersion = ZENTHRA_GAME_VERSION;

const char* const kUsage =
    "usage: zenthra [--record FILE | --play FILE | --timedemo FILE | --help | --version]\n"
    "  --record FILE    play, and write the run's input to FILE as it goes (FILE must not exist)\n"
    "  --play FILE      show the run recorded in FILE, at its own pace\n"
    "  --timedemo FILE  play the run in FILE as fast as the machine draws, then print its frame rate\n";

namespace {

struct Option {
    const char* name;
    RunOptions::Mode mode;
};

const Option kOptions[] = {
    {"--record", RunOptions::Mode::Record},
    {"--play", RunOptions::Mode::Replay},
    {"--timedemo", RunOptions::Mode::TimeDemo},
};

}  // namespace

bool parseRunOptions(int argc, char** argv, RunOptions& options, std::string& error)
{
    // Resetting first means a refused command line leaves plain play and no file in `options`, so
    // the caller has to look at the return value.
    options = RunOptions();
    if (argc <= 1)
        return true;
    const std::string first = argv[1];
    if ((first == "--help" || first == "--version") && argc == 2) {
        options.mode = first == "--help" ? RunOptions::Mode::Help : RunOptions::Mode::Version;
        return true;
    }
    for (const Option& option : kOptions) {
        if (first != option.name)
            continue;
        // The count is tested first: with `--play` alone argc is 2 and argv[2] is the null end
        // marker, which must not be read through.
        if (argc != 3 || argv[2][0] == '\0') {
            error = first + " takes one file name";
            return false;
        }
        options.mode = option.mode;
        options.file = argv[2];
        return true;
    }
    error = "unknown option " + first;
    return false;
}

}  // namespace zenthra::app
