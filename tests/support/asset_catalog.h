#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "asset_files.h"

// What the tests expect of every texture and model the game opens, by the
// names of the one list of generated files.
namespace zenthra::test {

struct TextureFile {
    const char* path;
    bool tiles;   // repeated on walls, floors or blocks, so it must tile without seams
    bool screen;  // a full-screen image: square and large enough for text
};

inline void PrintTo(const TextureFile& file, std::ostream* out) { *out << file.path; }

inline const std::vector<TextureFile>& textureFiles()
{
    static const std::vector<TextureFile> files = {
        {assets::kWall9Texture, true, false},    {assets::kWall6Texture, true, false},
        {assets::kHull08Texture, true, false},   {assets::kLightTexture, true, false},
        {assets::kWall4Texture, true, false},    {assets::kLavaTexture, true, false},
        {assets::kDoorTexture, false, false},    {assets::kEveEyesTexture, false, false},
        {assets::kDuckTexture, false, false},    {assets::kGunWhiteTexture, false, false},
        {assets::kGunRedTexture, false, false},  {assets::kGunGreenTexture, false, false},
        {assets::kGunBlueTexture, false, false}, {assets::kCylinderNormalMap, false, false},
        {assets::kNormalMap, true, false},       {assets::kStartScreenImage, false, true},
        {assets::kHelpImage, false, true},       {assets::kGameOverImage, false, true},
        {assets::kWonImage, false, true},        {assets::kGlyphAtlas, false, false},
    };
    return files;
}

struct ModelFile {
    const char* path;
    unsigned minimumSubMeshes;
    std::vector<unsigned> drawnSubMeshes;
    unsigned triangleBudget;  // for the drawn sub-meshes together
    bool normalMapped;        // drawn by a program that lights it through its tangents
};

inline void PrintTo(const ModelFile& file, std::ostream* out) { *out << file.path; }

inline const std::vector<ModelFile>& modelFiles()
{
    static const std::vector<ModelFile> files = {
        {assets::kEveModel, 8, {1, 2, 4, 5, 6, 7}, 1200, false},
        {assets::kDuckModel, 1, {0}, 300, true},
        {assets::kSphereModel, 1, {0}, 300, false},
        {assets::kGunModel, 1, {0}, 800, true},
        {assets::kCapsuleModel, 1, {0}, 200, false},
    };
    return files;
}

// Every file the generator writes, in the order of the table.
inline std::vector<std::string> generatedFiles()
{
    return std::vector<std::string>(std::begin(assets::kGeneratedFiles), std::end(assets::kGeneratedFiles));
}

inline std::string runtimePath(const std::string& relative)
{
    return std::string(ZENTHRA_RUNTIME_DIR) + "/" + relative;
}

}  // namespace zenthra::test
