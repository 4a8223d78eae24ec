/*
 * Stands in for a full disk by lowering the soft RLIMIT_FSIZE, which started processes inherit,
 * and supplies the OpenAL configuration and the output check that go with it.
 */
#include "tests/support/full_disk.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace zenthra::test {

std::string waveConfig(const std::filesystem::path& folder, const std::string& recording)
{
    const std::filesystem::path config = folder / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << recording << "\n";
    return config.string();
}

void fillTheDiskAfter(size_t bytes)
{
    // An ignored signal stays ignored in started programs, so the write there fails with EFBIG
    // instead of killing them.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops; emptyTheDisk can raise it again up to the untouched hard one.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void emptyTheDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

bool saysOnceBesideOpenAlsLog(const std::string& errors, const std::string& line)
{
    std::istringstream lines(errors);
    int said = 0;
    for (std::string text; std::getline(lines, text);) {
        if (text == line)
            ++said;
        else if (text.rfind("AL lib: ", 0) != 0)
            return false;
    }
    return said == 1;
}

}  // namespace zenthra::test
