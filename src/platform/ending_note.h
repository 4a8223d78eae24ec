#pragma once

namespace zenthra::platform {

// The end from the game-over or the won screen has the same exit status as a
// fatal error, -1, so a launcher cannot tell them apart by the status alone.
// When it names a file in ZENTHRA_END_FILE, the game writes one word there,
// "game-over" or "won", right before it exits from those screens, and at no
// other end. Without the variable nothing happens; a file that cannot be
// written is named in one line and left alone: the note is for the launcher,
// never a reason to fail. Only a regular file, or a new one, is written, never
// through a link, and a pipe there cannot hold the game at its end.
void noteEnding(const char* word);

// A launcher that names an end file waits for the game, in a private folder
// it removes once the game has ended. Should the launcher itself die (killed
// outright, it can pass nothing on), nothing would read the note, and its
// folder, the game's working folder, would be left to a later start to
// remove: so from now on the game ends with it, by SIGTERM, as the
// launcher's own signals end it. Started without one, nothing changes.
void endWithTheLauncher();

}  // namespace zenthra::platform
