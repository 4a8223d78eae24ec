#include "tests/support/mesa_driver.h"

#include <cstdlib>

namespace zenthra::test {

// A sanitizer build keeps Mesa's driver loaded to the end by having it loaded
// before the program; AddressSanitizer then has to be told not to insist on
// coming first, which matters only for libraries that allocate through their
// own interceptors, and the driver has none.
void addSanitizerEnvironment([[maybe_unused]] std::map<std::string, std::string>& environment)
{
#ifdef __SANITIZE_ADDRESS__
    environment.emplace("LD_PRELOAD", kMesaDriver);
    const char* options = std::getenv("ASAN_OPTIONS");
    environment.emplace("ASAN_OPTIONS", std::string(options && *options ? std::string(options) + ":" : "") +
                                            "verify_asan_link_order=0");
#endif
}

}  // namespace zenthra::test
