#include <iostream>

#include "asset_files.h"
#include "asset_outputs.h"
#include "icon.h"

bool writeIcon(const std::filesystem::path& root)
{
    for (const char* file : zenthra::assets::kIconFiles) {
        const std::filesystem::path path = root / file;
        if (!icon::appIcon(256).save(path.string(), Canvas::Format::Png)) {
            std::cerr << "cannot write " << path.string() << std::endl;
            return false;
        }
    }
    return true;
}
