// Makes every texture, screen image, model and sound the game loads, and the
// desktop icon, under the folder given on the command line. The output is
// the same, byte for byte, on every run.
#include <iostream>

#include "asset_outputs.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zenthra_asset_generator OUTPUT_FOLDER" << std::endl;
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const bool written = writeTextures(root) && writeScreens(root) && writeModels(root) && writeSounds(root) &&
                         writeIcon(root);
    return written ? 0 : 1;
}
