#pragma once

#include <atomic>
#include <thread>

#include <sys/types.h>

namespace zenthra::test {

// The resident memory of a process and of all it started, added up, looked
// at every few milliseconds from a thread of the watch's own: what the
// kernel's peak of each process alone cannot tell, how much a game and its
// model checkers took together at their worst moment.
class TreeMemoryWatch {
public:
    TreeMemoryWatch() = default;
    ~TreeMemoryWatch() { stop(); }
    TreeMemoryWatch(const TreeMemoryWatch&) = delete;
    TreeMemoryWatch& operator=(const TreeMemoryWatch&) = delete;

    void watch(pid_t root);
    void stop();
    // The largest sum seen so far.
    double peakMegabytes() const { return peakKilobytes / 1024.0; }

private:
    void look(pid_t root);

    std::thread watcher;
    std::atomic<bool> stopping{false};
    std::atomic<long> peakKilobytes{0};
};

}  // namespace zenthra::test
