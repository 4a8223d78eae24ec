#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// A full disk under OpenAL Soft's wave-file driver: how a recording game
// loses its sound output during play. The driver's write fails, and OpenAL
// Soft 1.19 marks the device disconnected. A limit on the size of the files
// a process writes stands in for the disk filling up (a tiny tmpfs behaves
// the same), so the tests need no file system of their own.
namespace zenthra::test {

// Writes into `folder` a configuration that has the wave-file driver write
// to `recording`, and returns its path, for ALSOFT_CONF.
std::string waveConfig(const std::filesystem::path& folder, const std::string& recording);

// From now on a write past `bytes` into any file of this process, or of one
// it starts, fails as on a full disk. The signal such a write raises is
// ignored, since a full disk raises none.
void fillTheDiskAfter(size_t bytes);
// Lifts that limit again.
void emptyTheDisk();

// Whether `errors` holds `line` once, beside nothing but OpenAL Soft's own
// log lines ("AL lib: (EE) ... Error writing to file").
bool saysOnceBesideOpenAlsLog(const std::string& errors, const std::string& line);

}  // namespace zenthra::test
