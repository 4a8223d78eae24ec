#pragma once

#include <string>

namespace zenthra::app {

// The player's best time of a won run, kept in a file of one line that the
// player can read, "1:23.11 (4987 steps of 1/60 s)", the steps the
// authority. The file is written whole or not at all: a temporary file in
// the same folder, flushed to the disk, then renamed over the old one, so a
// crash or a full disk at any moment leaves the old best or the new one.
// A file that cannot be read, or holds no such line, is never written over:
// it may be the player's own, and is named once instead.
class BestTime {
public:
    // $XDG_DATA_HOME/zenthra/best-time, or ~/.local/share/zenthra/best-time;
    // empty when there is no home to keep it in.
    static std::string defaultPath();

    // Reads the best time kept at `path`; an empty path keeps none. A
    // problem with the file is said once on standard error.
    void load(const std::string& path);

    struct Outcome {
        bool newBest = false;
        // The best before this run, or -1 when none was known.
        long previousSteps = -1;
    };
    // A won run of `steps`: reads the file again, in case another game wrote
    // it meanwhile, and when the run beats it (or there was none) writes it.
    Outcome offer(long steps);

    // The best known, or -1.
    long steps() const { return best; }
    // Why no best time is kept, for the won screen; empty when it is.
    const std::string& problem() const { return trouble; }
    const std::string& path() const { return file; }

private:
    enum class Read { None, Time, Unusable };
    Read read();
    bool write(long steps);
    void complain(const std::string& what);

    std::string file;
    long best = -1;
    std::string trouble;
};

// The best time of the player of this process; the teardown leaves it be.
extern BestTime bestTime;

// The line the file holds for a run of `steps`.
std::string bestTimeLine(long steps);

}  // namespace zenthra::app
