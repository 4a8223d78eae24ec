// Makes every texture, screen image, model and sound the game loads, and the
// desktop icon, under the folder given on the command line. The output is
// the same, byte for byte, on every run.
#include <iostream>

#include "asset_files.h"
#include "asset_outputs.h"

namespace {

// A row of the asset table that no writer made would leave the build
// running the generator again on every build, and the game without its file.
bool everyListedFileWritten(const std::filesystem::path& root)
{
    bool all = true;
    for (const char* file : zenthra::assets::kGeneratedFiles) {
        if (!std::filesystem::is_regular_file(root / file)) {
            std::cerr << "zenthra_asset_generator: nothing wrote " << file << ", a row of data/assets.def" << std::endl;
            all = false;
        }
    }
    return all;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zenthra_asset_generator OUTPUT_FOLDER" << std::endl;
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const bool written = writeTextures(root) && writeScreens(root) && writeModels(root) && writeSounds(root) &&
                         writeIcon(root);
    return written && everyListedFileWritten(root) ? 0 : 1;
}
