#include "scene/player_messages.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "platform/input_device.h"

namespace zenthra::scene {

std::vector<PlayerMessage> playerMessages;

namespace {

// More than the screen shows at once; a burst of shots cannot grow the list.
constexpr size_t kMostKept = 8;

}  // namespace

void tellPlayer(const std::string& line) { tellPlayer(line, line); }

void tellPlayer(const std::string& line, const std::string& shown)
{
    std::cout << line << std::endl;
    showPlayer(shown);
}

void showPlayer(const std::string& shown)
{
    const double now = platform::time();
    playerMessages.erase(
        std::remove_if(playerMessages.begin(), playerMessages.end(),
                       [&](const PlayerMessage& message) { return messageOpacity(message.time, now) <= 0.0f; }),
        playerMessages.end());
    // A message told again while it shows is one line, newest, with a count.
    int count = 1;
    const auto same = std::find_if(playerMessages.begin(), playerMessages.end(),
                                   [&](const PlayerMessage& message) { return message.text == shown; });
    if (same != playerMessages.end()) {
        count = same->count + 1;
        playerMessages.erase(same);
    }
    if (playerMessages.size() >= kMostKept)
        playerMessages.erase(playerMessages.begin());
    playerMessages.push_back({shown, now, count});
}

std::string PlayerMessage::shown() const { return count > 1 ? text + " x" + std::to_string(count) : text; }

float messageOpacity(double time, double now)
{
    const double left = kMessageSeconds - (now - time);
    return static_cast<float>(std::clamp(left / kMessageFadeSeconds, 0.0, 1.0));
}

}  // namespace zenthra::scene
