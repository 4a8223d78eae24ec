#pragma once

#include <ostream>
#include <string>
#include <vector>

// Every data file the game opens, by the path it opens it with (relative to
// the runtime folder), with what the tests expect of it.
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
        {"Textures/wall9.jpg", true, false},
        {"Textures/wall6.jpg", true, false},
        {"Textures/hull08.jpg", true, false},
        {"Textures/light.jpg", true, false},
        {"Textures/wall4_n.jpg", true, false},
        {"Textures/lava.jpg", true, false},
        {"Textures/door.jpg", false, false},
        {"Textures/eve/eve_eyes_04.png", false, false},
        {"Textures/duck.png", false, false},
        {"Textures/gun_textures/gun_white.tga", false, false},
        {"Textures/gun_textures/gun_red.tga", false, false},
        {"Textures/gun_textures/gun_green.tga", false, false},
        {"Textures/gun_textures/gun_blue.tga", false, false},
        {"Textures/cylinder_normal.tga", false, false},
        {"Textures/normal.jpg", true, false},
        {"Textures/startscreen.jpg", false, true},
        {"Textures/help.jpg", false, true},
        {"Textures/gameOver.jpg", false, true},
        {"Textures/won.jpg", false, true},
        {"Textures/glyphs.png", false, false},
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
        {"Models/eve/eve_ld.dae", 8, {1, 2, 4, 5, 6, 7}, 1200, false},
        {"Models/duck/duck.dae", 1, {0}, 300, true},
        {"Models/sphere/sphere.obj", 1, {0}, 300, false},
        {"Models/gun2.obj", 1, {0}, 800, true},
        {"Models/capsule.dae", 1, {0}, 200, false},
    };
    return files;
}

inline std::string runtimePath(const std::string& relative) { return std::string(ZENTHRA_RUNTIME_DIR) + "/" + relative; }

}  // namespace zenthra::test
