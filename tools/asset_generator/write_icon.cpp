#include <iostream>

#include "asset_outputs.h"
#include "icon.h"

bool writeIcon(const std::filesystem::path& root)
{
    const std::filesystem::path path = root / "Icons" / "zenthra.png";
    if (icon::appIcon(256).save(path.string(), Canvas::Format::Png))
        return true;
    std::cerr << "cannot write " << path.string() << std::endl;
    return false;
}
