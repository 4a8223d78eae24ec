#include <cstdlib>
#include <iostream>
#include <string>

#include "asset_files.h"
#include "asset_outputs.h"
#include "icon.h"

namespace {

// The size in an icon theme's folder name: 48 for "Icons/hicolor/48x48/apps/...";
// 0 for a path without one.
int iconSize(const std::string& path)
{
    const std::string theme = "Icons/hicolor/";
    if (path.compare(0, theme.size(), theme) != 0)
        return 0;
    return std::atoi(path.c_str() + theme.size());
}

}  // namespace

// Each size is drawn on its own, not scaled from the largest, so that the
// ring and the dots stay sharp at 48 pixels.
bool writeIcon(const std::filesystem::path& root)
{
    for (const char* file : zenthra::assets::kIconFiles) {
        const std::filesystem::path path = root / file;
        const int size = iconSize(file);
        if (size <= 0) {
            std::cerr << "the icon " << file << " is in no folder of an icon theme's size" << std::endl;
            return false;
        }
        if (!icon::appIcon(size).save(path.string(), Canvas::Format::Png)) {
            std::cerr << "cannot write " << path.string() << std::endl;
            return false;
        }
    }
    return true;
}
