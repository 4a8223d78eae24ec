#pragma once

#include <string>

namespace zenthra::render {

// Writes the bottom-left `width` x `height` pixels of the current read
// buffer to `path` as a picture, its type taken from the name (".png",
// ".jpg"): how the project looks at what it drew. False when it cannot.
bool saveFramePicture(const std::string& path, int width, int height);

}  // namespace zenthra::render
