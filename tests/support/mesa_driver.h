#pragma once

namespace zenthra::test {

// Mesa's software driver, which the tests' X servers render with. Unloaded
// at exit, it leaves LeakSanitizer reporting its blocks as leaks in an
// unknown module; kept loaded to the end, its blocks stay reachable.
inline constexpr const char* kMesaDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

}  // namespace zenthra::test
