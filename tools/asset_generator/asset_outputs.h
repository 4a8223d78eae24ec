#pragma once

#include <filesystem>

// Each writes its family of files under `root` ("Textures/...", "Models/...",
// "Sounds/..." or "Icons/..."), creating folders as needed, and returns false (after
// saying which file) when one cannot be written.
bool writeTextures(const std::filesystem::path& root);
// The four screen images, and the glyph atlas of the text drawn over the level.
bool writeScreens(const std::filesystem::path& root);
bool writeModels(const std::filesystem::path& root);
bool writeSounds(const std::filesystem::path& root);
// The desktop icon; the game itself never loads it.
bool writeIcon(const std::filesystem::path& root);
