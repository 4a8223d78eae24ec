/*
 * Adds up the resident memory of a process and the children found below it in /proc, and keeps the
 * largest sum. watch starts a thread that calls look, pausing 5 milliseconds between rounds, until
 * stop raises the flag and joins it. The flag and the peak are atomic because both threads use
 * them.
 */
#include "tests/support/tree_memory_watch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zenthra::test {

namespace {

long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    // A process that has already ended has no status to read and counts as 0.
    return 0;
}

// Each thread of a process has its own list of the children it started.
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream list(task.path() / "children");
        for (pid_t child; list >> child;)
            children.push_back(child);
    }
    return children;
}

}  // namespace

void TreeMemoryWatch::watch(pid_t root)
{
    // Ends an earlier watch first, since assigning to a thread that is still joinable terminates
    // the program.
    stop();
    stopping = false;
    peakKilobytes = 0;
    watcher = std::thread([this, root] {
        while (!stopping) {
            look(root);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

void TreeMemoryWatch::stop()
{
    stopping = true;
    if (watcher.joinable())
        watcher.join();
}

void TreeMemoryWatch::look(pid_t root)
{
    long together = 0;
    std::vector<pid_t> pending = {root};
    while (!pending.empty()) {
        const pid_t pid = pending.back();
        pending.pop_back();
        together += residentKilobytes(pid);
        for (const pid_t child : childrenOf(pid))
            pending.push_back(child);
    }
    if (together > peakKilobytes)
        peakKilobytes = together;
}

}  // namespace zenthra::test
