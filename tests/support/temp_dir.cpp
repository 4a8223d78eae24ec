/*
 * Scope guards for tests that work with files: one makes a uniquely named folder and deletes it
 * with its contents, the other switches the process's working directory and back. Both destructors
 * take an error code, so a failed cleanup does not throw during destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zenthra::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zenthra-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable string.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    root = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const
{
    const std::filesystem::path target = root / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << contents;
    return target.string();
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path& folder)
    : previous(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}

}  // namespace zenthra::test
