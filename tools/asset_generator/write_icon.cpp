#include <iostream>

#include "asset_files.h"
#include "asset_outputs.h"
#include "icon.h"

bool writeIcon(const std::filesystem::path& root)
{
    const std::filesystem::path path = root / zenthra::assets::kIcon;
    if (icon::appIcon(256).save(path.string(), Canvas::Format::Png))
        return true;
    std::cerr << "cannot write " << path.string() << std::endl;
    return false;
}
