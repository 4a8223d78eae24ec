#pragma once

#include <string>

#include <sys/types.h>

namespace zenthra::test {

// An X server of the test's own (Xvfb), so that tests running side by side
// never send keys to each other's windows.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& name() const { return display; }

private:
    void startServer();

    pid_t pid = -1;
    std::string display;
};

}  // namespace zenthra::test
