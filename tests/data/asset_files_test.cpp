/*
 * Checks that the catalogue's texture and model tables hold the same paths, in the same order, as
 * the arrays in assets, and that generatedFiles() names no path twice.
 */
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/asset_catalog.h"

namespace zenthra::test {
namespace {

TEST(AssetFilesTest, NoTwoListedFilesShareAName)
{
    const std::vector<std::string> files = generatedFiles();
    // A set drops duplicates, so it comes out smaller when a path repeats.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
}

TEST(AssetFilesTest, TheTestsExpectSomethingOfEveryTextureAndEveryModel)
{
    std::vector<std::string> textures;
    for (const TextureFile& file : textureFiles())
        textures.push_back(file.path);
    std::vector<std::string> models;
    for (const ModelFile& file : modelFiles())
        models.push_back(file.path);
    // Vectors compare element by element, so order counts too.
    EXPECT_EQ(textures, std::vector<std::string>(std::begin(assets::kTextureFiles), std::end(assets::kTextureFiles)));
    EXPECT_EQ(models, std::vector<std::string>(std::begin(assets::kModelFiles), std::end(assets::kModelFiles)));
}

}  // namespace
}  // namespace zenthra::test
