#pragma once

#include <string>
#include <vector>

// What the game tells the player. Every event that has something to say
// (a kill, a wrong colour, a lost life, a pickup, the door, a render toggle)
// calls tellPlayer once with its line: the line goes to the console as it
// always has, and the main pass shows it on the screen for a few seconds,
// newest on top. Anything else an event should bring about hangs from the
// same call sites.
//
// The screen shows the console's words, with two exceptions. A console line
// kept word for word though misspelt is spelt right on the screen
// ("-Lost one live!-" shows as "-Lost one life!-"). And what the
// game says on standard error that a player should see too (that nothing
// can be heard) shows without a console line.
namespace zenthra::scene {

struct PlayerMessage {
    std::string text;
    double time;  // the clock when it was told last
    // Told again while it was shown, it shows once with this count.
    int count = 1;

    // The words on the screen: "-Wrong color!- x5" for the fifth time.
    std::string shown() const;
};

// Oldest first; those shown long enough are dropped when the next one comes.
extern std::vector<PlayerMessage> playerMessages;

// A message stays on the screen this long, fading out over the last second.
constexpr double kMessageSeconds = 4.0;
constexpr double kMessageFadeSeconds = 1.0;

// Prints the line on standard output, flushed, and keeps it for the screen.
void tellPlayer(const std::string& line);
// The same, with other words on the screen than on the console.
void tellPlayer(const std::string& line, const std::string& shown);
// Only on the screen.
void showPlayer(const std::string& shown);

// How much of a message told at `time` shows at `now`: 1, fading to 0.
float messageOpacity(double time, double now);

}  // namespace zenthra::scene
