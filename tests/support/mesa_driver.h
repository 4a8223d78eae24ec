#pragma once

#include <map>
#include <string>

namespace zenthra::test {

// Mesa's software driver, which the tests' X servers render with. Unloaded
// at exit, it leaves LeakSanitizer reporting its blocks as leaks in an
// unknown module; kept loaded to the end, its blocks stay reachable.
inline constexpr const char* kMesaDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

// What a program of this build started by a test (the game, a tool) needs in
// its environment to report only its own leaks: nothing in a plain build.
void addSanitizerEnvironment(std::map<std::string, std::string>& environment);

}  // namespace zenthra::test
