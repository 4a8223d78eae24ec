#pragma once

namespace zenthra::platform {

// The end from the game-over or the won screen has the same exit status as a
// fatal error, -1, so a launcher cannot tell them apart by the status alone.
// When it names a file in ZENTHRA_END_FILE, the game writes one word there,
// "game-over" or "won", right before it exits from those screens, and at no
// other end. Without the variable, or when the file cannot be written,
// nothing happens: the note is for the launcher, never a reason to fail.
void noteEnding(const char* word);

}  // namespace zenthra::platform
