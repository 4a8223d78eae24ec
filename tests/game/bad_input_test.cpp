// The real game binary started on what a player's machine may hold: odd
// settings files, half-copied or damaged data, and things in the data's place
// that are not files at all (a pipe, a device, a socket) or that are huge.
// Each row breaks one file of a fresh copy of the runtime folder and names
// the console line that must show and the exit status: 255 for a start-up
// that has to give up, 0 for a game that plays on and ends with Escape. No
// row may crash, hang, report an OpenGL error, make a sanitizer speak or
// take more than a few hundred megabytes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <FreeImage.h>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/cexport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include "tests/support/game_process.h"
#include "tests/support/temp_dir.h"

namespace zenthra {
namespace {

namespace fs = std::filesystem;

// How a row damages its file, given the file's path in the game's folder.
using Breakage = void (*)(const fs::path& file);

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void removeFile(const fs::path& file) { fs::remove(file); }

void emptyFile(const fs::path& file) { writeBytes(file, ""); }

void directoryInstead(const fs::path& file)
{
    fs::remove(file);
    fs::create_directory(file);
}

// A pipe with no writer: opening it for reading waits for one, for ever.
void fifoInstead(const fs::path& file)
{
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
}

// A device that never ends.
void endlessDeviceInstead(const fs::path& file)
{
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
}

// A socket's file: open() cannot read it at all.
void socketInstead(const fs::path& file)
{
    fs::remove(file);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, file.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// A gigabyte of a regular file; sparse, so it takes no room on the disk.
void gigabyteFile(const fs::path& file) { fs::resize_file(file, 1ull << 30); }

// A copy that stopped half way.
void cutInHalf(const fs::path& file)
{
    const std::string bytes = readBytes(file);
    writeBytes(file, bytes.substr(0, bytes.size() / 2));
}

void saveImage(FIBITMAP* bitmap, const fs::path& file, FREE_IMAGE_FORMAT format)
{
    FreeImage_Save(format, bitmap, file.c_str(), 0);
    FreeImage_Unload(bitmap);
}

// Diagonal stripes, so a picture has something to show in every channel.
FIBITMAP* stripes(int width, int height)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            const BYTE level = ((x + y) / 4) % 2 ? 230 : 40;
            row[3 * x + FI_RGBA_RED] = level;
            row[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(255 - level);
            row[3 * x + FI_RGBA_BLUE] = 128;
        }
    }
    return bitmap;
}

uint32_t crc32(const std::string& bytes)
{
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    return bigEndian(static_cast<uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A few hundred bytes whose header claims 40000 x 40000 pixels: decoded, it
// would take gigabytes before the decoder found the pixels missing.
void pngClaimingAHugePicture(const fs::path& file)
{
    const std::string header = bigEndian(40000) + bigEndian(40000) + std::string("\x08\x02\x00\x00\x00", 5);
    const std::string pixels("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
    writeBytes(file, std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
                         std::string(400, '\0') + pngChunk("IEND", ""));
}

void onePixelWideJpeg(const fs::path& file) { saveImage(stripes(1, 64), file, FIF_JPEG); }

// Wider than any driver's largest texture.
void tooWideJpeg(const fs::path& file) { saveImage(stripes(40000, 2), file, FIF_JPEG); }

void sixteenBitPng(const fs::path& file)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, 32, 32);
    for (int y = 0; y < 32; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < 32; ++x)
            row[x] = FIRGB16{static_cast<WORD>(x * 2000), static_cast<WORD>(y * 2000), 40000};
    }
    saveImage(bitmap, file, FIF_PNG);
}

void palettePng(const fs::path& file)
{
    FIBITMAP* bitmap = FreeImage_Allocate(32, 32, 8);
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    for (int y = 0; y < 32; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < 32; ++x)
            row[x] = static_cast<BYTE>(x * 8);
    }
    saveImage(bitmap, file, FIF_PNG);
}

void keepMeshes(aiNode* node, unsigned count)
{
    unsigned kept = 0;
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        if (node->mMeshes[i] < count)
            node->mMeshes[kept++] = node->mMeshes[i];
    }
    node->mNumMeshes = kept;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        keepMeshes(node->mChildren[i], count);
}

// The same model with only its first three sub-meshes, as an older or
// smaller export of it would be.
void firstThreeSubMeshes(const fs::path& file)
{
    Assimp::Importer importer;
    const aiScene* full = importer.ReadFile(file.string(), aiProcess_Triangulate);
    ASSERT_NE(full, nullptr);
    ASSERT_GT(full->mNumMeshes, 3u);
    aiScene* fewer = nullptr;
    aiCopyScene(full, &fewer);
    for (unsigned i = 3; i < fewer->mNumMeshes; ++i) {
        delete fewer->mMeshes[i];
        fewer->mMeshes[i] = nullptr;
    }
    fewer->mNumMeshes = 3;
    keepMeshes(fewer->mRootNode, 3);
    Assimp::Exporter exporter;
    EXPECT_EQ(exporter.Export(fewer, "collada", file.string()), AI_SUCCESS);
    aiFreeScene(fewer);
}

// Four triangles with positions only: no normals, no texture coordinates.
void bareObj(const fs::path& file)
{
    writeBytes(file, "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 4 2\nf 1 3 4\nf 2 4 3\n");
}

void replaceFirst(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string bytes = readBytes(file);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    writeBytes(file, bytes.replace(at, from.size(), to));
}

// One word in place of the first vertex index of the model's first
// triangles: Assimp's COLLADA reader then sizes its arrays from garbage and
// allocates until the memory runs out.
template <const auto& kWord>
void badFirstIndex(const fs::path& file)
{
    replaceFirst(file, "<p>0 1 2 ", std::string("<p>") + kWord + " 1 2 ");
}

// How the line that says why reads for a model whose check ran out of memory.
#ifdef __SANITIZE_ADDRESS__
#define ZENTHRA_NEEDS_TOO_MUCH_MEMORY "the sanitizer stopped its check: more than 512 MB"
#else
#define ZENTHRA_NEEDS_TOO_MUCH_MEMORY "importing it needs more than 512 MB; the game plays without it"
#endif
constexpr char kNeedsTooMuchMemory[] = ZENTHRA_NEEDS_TOO_MUCH_MEMORY;
constexpr char kDuckNeedsTooMuchMemory[] = "zenthra: Models/duck/duck.dae: " ZENTHRA_NEEDS_TOO_MUCH_MEMORY;
// A machine busy on every core can leave a check that allocates without end
// short of its memory when the clock's backstop ends it.
constexpr char kDuckCheckOutOfTime[] =
    "zenthra: Models/duck/duck.dae: its check did not end within 15 s; the game plays without it";

constexpr char kInfinity[] = "inf";
constexpr char kLetter[] = "x";
constexpr char kFraction[] = "1.5";

// The three COLLADA models at once, each with a word for its first index:
// three checks that would each take all the memory they may.
void threeModelsThatAllocateWithoutEnd(const fs::path& file)
{
    const fs::path models = file.parent_path().parent_path();
    for (const fs::path& model : {models / "eve/eve_ld.dae", models / "duck/duck.dae", models / "capsule.dae"})
        badFirstIndex<kInfinity>(model);
}

// One more polygon in the model's first sub-mesh, of `kCorners` corners
// over that sub-mesh's own vertices: Assimp's triangulation of it takes
// seconds, well within the check's limit.
template <int kCorners>
void polygonOfCorners(const fs::path& file)
{
    std::string bytes = readBytes(file);
    const size_t list = bytes.find("<polylist count=\"");
    ASSERT_NE(list, std::string::npos);
    const size_t countStart = list + std::strlen("<polylist count=\"");
    const size_t countEnd = bytes.find('"', countStart);
    const int count = std::stoi(bytes.substr(countStart, countEnd - countStart));
    bytes.replace(countStart, countEnd - countStart, std::to_string(count + 1));
    const size_t counts = bytes.find("</vcount>", countStart);
    bytes.insert(counts, " " + std::to_string(kCorners));
    const size_t indicesStart = bytes.find("<p>", counts) + std::strlen("<p>");
    const size_t indices = bytes.find("</p>", indicesStart);
    std::istringstream used(bytes.substr(indicesStart, indices - indicesStart));
    size_t vertices = 0;
    for (size_t index; used >> index;)
        vertices = std::max(vertices, index + 1);
    std::string polygon;
    for (int corner = 0; corner < kCorners; ++corner)
        polygon += " " + std::to_string(static_cast<size_t>(corner) % vertices);
    bytes.insert(indices, polygon);
    writeBytes(file, bytes);
}

// The model grown to just under a model's size limit with copies of one of
// its sub-meshes, each in a node of its own, after the sub-meshes the level
// takes.
void eightMegabyteModel(const fs::path& file)
{
    std::string bytes = readBytes(file);
    const size_t geometryStart = bytes.find("<geometry id=\"body_1\"");
    const size_t geometryEnd = bytes.find("</geometry>", geometryStart) + std::strlen("</geometry>");
    const size_t nodeStart = bytes.find("<node id=\"body\"");
    const size_t nodeEnd = bytes.find("</node>", nodeStart) + std::strlen("</node>");
    ASSERT_NE(geometryStart, std::string::npos);
    ASSERT_NE(nodeStart, std::string::npos);
    const std::string geometry = bytes.substr(geometryStart, geometryEnd - geometryStart);
    const std::string node = bytes.substr(nodeStart, nodeEnd - nodeStart);
    std::string geometries, nodes;
    for (int copy = 0;
         bytes.size() + geometries.size() + nodes.size() + geometry.size() + node.size() + 64 < (8u << 20); ++copy) {
        const std::string name = "copy" + std::to_string(copy);
        std::string g = geometry, n = node;
        for (std::string* text : {&g, &n}) {
            for (size_t at; (at = text->find("\"body")) != std::string::npos;)
                text->replace(at, 5, "\"" + name);
            for (size_t at; (at = text->find("#body")) != std::string::npos;)
                text->replace(at, 5, "#" + name);
        }
        geometries += g + "\n";
        nodes += n + "\n";
    }
    bytes.insert(bytes.find("</visual_scene>"), nodes);
    bytes.insert(bytes.find("</library_geometries>"), geometries);
    ASSERT_LT(bytes.size(), 8u << 20);
    writeBytes(file, bytes);
}

// The first positions array said to hold no numbers: Assimp reads through a
// null pointer.
void noPositionsCounted(const fs::path& file) { replaceFirst(file, "count=\"2700\"", "count=\"0\""); }

// The model with one more face, of 100,000 vertices on a circle: 3 MB, under
// the model size limit, and Assimp's triangulation of it takes minutes.
void oneHugeFace(const fs::path& file)
{
    std::string bytes = readBytes(file);
    const size_t before = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    ASSERT_GT(before, 0u);
    size_t vertices = 0;
    for (size_t at = 0; (at = bytes.find("\nv ", at)) != std::string::npos; ++at)
        ++vertices;
    constexpr int kCorners = 100000;
    std::string face = "f";
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2.0 * 3.14159265358979 * i / kCorners;
        bytes += "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
        face += " " + std::to_string(vertices + 1 + static_cast<size_t>(i));
    }
    writeBytes(file, bytes + face + "\n");
}

struct BadInputCase {
    const char* name;
    const char* file;  // relative to the game's folder
    Breakage breakIt;
    const char* line;  // a console line of the row
    int times;         // how often that line shows; 0: never
    int status;        // 255: start-up gives up; 0: plays on until Escape
    int width = 0;     // the window's size, for the rows that check it
    int height = 0;
    // Words of a line on standard error that says which file broke and why,
    // "{}" standing for the game's folder; the line shows once. Null for the
    // rows that have none.
    const char* onError = nullptr;
    // Other words that may stand in that line instead, on a busy machine.
    const char* orOnError = nullptr;
};

constexpr const char* kSettings = "ScreenRes.ini";
constexpr const char* kDefaultSize = "Resolution: 800x600, FullScreenMode: 0";

// The settings rows write their file, every byte of it; the others play in
// a small window.
template <const auto& kContents>
void settings(const fs::path& file)
{
    writeBytes(file, std::string(kContents, sizeof kContents - 1));
}

constexpr char kEmpty[] = "";
constexpr char kOneLine[] = "0\n";
constexpr char kJunk[] =
    "\x7f"
    "ELF\x02\x01\x01\x00\n\xff\xfe\x00\x01\n\x00\xc3\x28\n";
constexpr char kNegative[] = "0\n-640\n-480\n";
constexpr char kZero[] = "0\n0\n0\n";
constexpr char kHuge[] = "0\n100000\n100000\n";
constexpr char kAsLargeAsXCarries[] = "0\n32767\n32767\n";
constexpr char kQuarterGigapixel[] = "0\n16384\n16384\n";
constexpr char kHugeWidth[] = "0\n100000\n600\n";
constexpr char kHugeHeight[] = "0\n800\n100000\n";
constexpr char kPastInt[] = "0\n99999999999999999999\n480\n";
constexpr char kHugeFullScreen[] = "1\n100000\n100000\n";
constexpr char kLargeFullScreen[] = "1\n20000\n20000\n";
constexpr char kBeyondTheDriver[] = "0\n20000\n100\n";
constexpr char kBeyondTheShadowMemory[] = "0\n9000\n200\n";
constexpr char kNotNumbers[] = "0\nwide\nhigh\n";
constexpr char kWindowsLineEnds[] = "0\r\n640\r\n480\r\n";
constexpr char kOldMacLineEnds[] = "0\r640\r480\r";

void longLine(const fs::path& file) { writeBytes(file, std::string(4096, 'x') + "\n640\n480\n"); }
void megabyteLine(const fs::path& file) { writeBytes(file, std::string(1 << 20, 'x') + "\n640\n480\n"); }
// Its three lines, then notes of a hundred kilobytes.
void largeSettingsFile(const fs::path& file) { writeBytes(file, "0\n1024\n768\n" + std::string(100 << 10, '#')); }

void textNamedLikeAPicture(const fs::path& file) { writeBytes(file, "a note, not a picture\n"); }
void notGlsl(const fs::path& file) { writeBytes(file, "this is not GLSL at all\n"); }

void fragmentThatDoesNotCompile(const fs::path& file)
{
    writeBytes(file, "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(glow, 1.0); }\n");
}

// The light's vertex stage hands on a vec3 "boxPosition"; this stage wants a vec4.
void fragmentThatDoesNotLink(const fs::path& file)
{
    writeBytes(file,
               "#version 330 core\nin vec4 boxPosition;\nout vec4 fragColor;\n"
               "void main() { fragColor = boxPosition; }\n");
}

// A stage that compiles but has no main() to link.
void stageWithoutMain(const fs::path& file) { writeBytes(file, "#version 330 core\nvoid shade() {}\n"); }

const BadInputCase kCases[] = {
    {"SettingsMissing", kSettings, removeFile, "Unable to open file", 1, 0, 800, 600},
    {"SettingsEmpty", kSettings, settings<kEmpty>, kDefaultSize, 1, 0, 800, 600},
    {"SettingsOneLine", kSettings, settings<kOneLine>, kDefaultSize, 1, 0, 800, 600},
    {"SettingsBinaryJunk", kSettings, settings<kJunk>, kDefaultSize, 1, 0, 800, 600},
    {"SettingsLongLine", kSettings, longLine, "Resolution: 640x480, FullScreenMode: 0", 1, 0, 640, 480},
    // Only the file's first 64 KiB are read: the sizes after a megabyte's
    // first line lie beyond them, while a gigabyte file's own three lines
    // at its top count.
    {"SettingsMegabyteLine", kSettings, megabyteLine, "Unable to open file", 0, 0, 800, 600},
    {"SettingsLargerThanWhatIsRead", kSettings, largeSettingsFile, "Resolution: 1024x768, FullScreenMode: 0", 1, 0,
     1024, 768},
    {"SettingsGigabyte", kSettings, gigabyteFile, "Resolution: 320x240, FullScreenMode: 0", 1, 0, 320, 240},
    {"SettingsEndlessDevice", kSettings, endlessDeviceInstead, "Unable to open file", 1, 0, 800, 600},
    {"SettingsPipe", kSettings, fifoInstead, "Unable to open file", 1, 0, 800, 600},
    {"SettingsNegative", kSettings, settings<kNegative>, kDefaultSize, 1, 0, 800, 600},
    {"SettingsZero", kSettings, settings<kZero>, kDefaultSize, 1, 0, 800, 600},
    {"SettingsNotNumbers", kSettings, settings<kNotNumbers>, kDefaultSize, 1, 0, 800, 600},
    {"SettingsWindowsLineEnds", kSettings, settings<kWindowsLineEnds>, "Resolution: 640x480, FullScreenMode: 0", 1, 0,
     640, 480},
    {"SettingsOldMacLineEnds", kSettings, settings<kOldMacLineEnds>, "Resolution: 640x480, FullScreenMode: 0", 1, 0,
     640, 480},
    {"SettingsDirectory", kSettings, directoryInstead, "Unable to open file", 1, 0, 800, 600},
    // A window keeps the shape asked for, brought down to what X carries (16
    // bits a side), to the pixels the game gives a window and to the
    // driver's largest viewport (llvmpipe's: 16384 a side); a full-screen one
    // to the monitor's largest mode. The resolution line says what was asked.
    {"SettingsAsLargeAsXCarries", kSettings, settings<kAsLargeAsXCarries>, "Resolution: 32767x32767, FullScreenMode: 0",
     1, 0, 4096, 4096,
     "zenthra: ScreenRes.ini asks for 32767x32767; using 4096x4096, the most pixels the game gives a window"},
    {"SettingsAQuarterGigapixel", kSettings, settings<kQuarterGigapixel>, "Resolution: 16384x16384, FullScreenMode: 0",
     1, 0, 4096, 4096,
     "zenthra: ScreenRes.ini asks for 16384x16384; using 4096x4096, the most pixels the game gives a window"},
    {"SettingsHuge", kSettings, settings<kHuge>, "Failed to open window", 0, 0, 4096, 4096,
     "zenthra: ScreenRes.ini asks for 100000x100000; using 4096x4096, the most pixels the game gives a window"},
    {"SettingsHugeWidth", kSettings, settings<kHugeWidth>, "Failed to open window", 0, 0, 16384, 98,
     "zenthra: ScreenRes.ini asks for 100000x600; using 16384x98, the driver's largest viewport"},
    {"SettingsHugeHeight", kSettings, settings<kHugeHeight>, "Failed to open window", 0, 0, 131, 16384,
     "zenthra: ScreenRes.ini asks for 800x100000; using 131x16384, the driver's largest viewport"},
    {"SettingsPastTheRangeOfInt", kSettings, settings<kPastInt>, "Resolution: 2147483647x480, FullScreenMode: 0", 1, 0,
     16384, 1, "zenthra: ScreenRes.ini asks for 2147483647x480; using 16384x1, the driver's largest viewport"},
    {"SettingsBeyondTheDriversViewport", kSettings, settings<kBeyondTheDriver>, "Failed to open window", 0, 0, 16384,
     81, "zenthra: ScreenRes.ini asks for 20000x100; using 16384x81, the driver's largest viewport"},
    {"SettingsHugeFullScreen", kSettings, settings<kHugeFullScreen>, "Failed to open window", 0, 0, 1920, 1200,
     "zenthra: ScreenRes.ini asks for 100000x100000 full screen; using 1920x1200, the monitor's largest mode"},
    {"SettingsLargeFullScreen", kSettings, settings<kLargeFullScreen>, "Resolution: 20000x20000, FullScreenMode: 1", 1,
     0, 1920, 1200,
     "zenthra: ScreenRes.ini asks for 20000x20000 full screen; using 1920x1200, the monitor's largest mode"},
    // A cube map as wide as this window does not fit the driver's memory.
    {"SettingsWiderThanTheShadowMapMemory", kSettings, settings<kBeyondTheShadowMemory>,
     "Resolution: 9000x200, FullScreenMode: 0", 1, 0, 9000, 200},

    {"ShaderMissing", "Zenthra/Shader/blinnPhong.vert", removeFile, "Failed to open ShaderFile", 1, 255},
    {"ShaderEmpty", "Zenthra/Shader/toon2.frag", emptyFile, "Failed to compile Shader", 1, 255, 0, 0,
     "zenthra: the shader {}/Zenthra/Shader/toon2.frag does not compile"},
    {"ShaderNotGlsl", "Zenthra/Shader/HUD.vert", notGlsl, "Failed to compile Shader", 1, 255, 0, 0,
     "zenthra: the shader {}/Zenthra/Shader/HUD.vert does not compile"},
    {"FragmentShaderDoesNotCompile", "Zenthra/Shader/gunShader.frag", fragmentThatDoesNotCompile,
     "Failed to compile Shader", 1, 255, 0, 0, "zenthra: the shader {}/Zenthra/Shader/gunShader.frag does not compile"},
    {"StagesDoNotLink", "Zenthra/Shader/lightShader.frag", fragmentThatDoesNotLink, "Failed to link shader program", 1,
     255, 0, 0,
     "zenthra: the shaders {}/Zenthra/Shader/lightShader.vert and {}/Zenthra/Shader/lightShader.frag do not link into "
     "one program"},
    {"ShadowStagesDoNotLink", "Zenthra/Shader/shadowMapping.frag", stageWithoutMain, "Failed to link shader program", 1,
     255, 0, 0,
     "zenthra: the shaders {}/Zenthra/Shader/shadowMapping.vert, {}/Zenthra/Shader/shadowMapping.geom and "
     "{}/Zenthra/Shader/shadowMapping.frag do not link into one program"},
    {"ShaderDirectory", "Zenthra/Shader/shadowMapping.geom", directoryInstead, "Failed to open ShaderFile", 1, 255},
    {"ShaderPipe", "Zenthra/Shader/itemShader.vert", fifoInstead, "Failed to open ShaderFile", 1, 255},
    {"ShaderEndlessDevice", "Zenthra/Shader/enemyShader.frag", endlessDeviceInstead, "Failed to open ShaderFile", 1,
     255},
    {"ShaderSocket", "Zenthra/Shader/blinnPhong.frag", socketInstead, "Failed to open ShaderFile", 1, 255},
    {"ShaderGigabyte", "Zenthra/Shader/toonBackfaces.vert", gigabyteFile, "Failed to open ShaderFile", 1, 255},

    {"TextureMissing", "Textures/wall6.jpg", removeFile, "Failed to load Texture", 1, 255},
    {"TextureZeroBytes", "Textures/lava.jpg", emptyFile, "Failed to load Texture", 1, 255},
    // The JPEG decoder fills the rows that never came with grey.
    {"TextureTruncatedJpeg", "Textures/wall9.jpg", cutInHalf, "Failed to load Texture", 0, 0},
    {"TextureTruncatedPng", "Textures/duck.png", cutInHalf, "Failed to load Texture", 1, 255},
    {"TextureTextWithAnImageExtension", "Textures/door.jpg", textNamedLikeAPicture, "Failed to load Texture", 1, 255},
    {"TextureOnePixelWide", "Textures/hull08.jpg", onePixelWideJpeg, "Failed to load Texture", 0, 0},
    {"TextureSixteenBitsPerChannel", "Textures/eve/eve_eyes_04.png", sixteenBitPng, "Failed to load Texture", 0, 0},
    {"TexturePalette", "Textures/duck.png", palettePng, "Failed to load Texture", 0, 0},
    {"TextureWiderThanTheDriverTakes", "Textures/light.jpg", tooWideJpeg, "Failed to load Texture", 0, 0},
    {"TextureClaimingAHugePicture", "Textures/eve/eve_eyes_04.png", pngClaimingAHugePicture, "Failed to load Texture",
     1, 255},
    {"TexturePipe", "Textures/wall4_n.jpg", fifoInstead, "Failed to load Texture", 1, 255},
    {"TextureEndlessDevice", "Textures/door.jpg", endlessDeviceInstead, "Failed to load Texture", 1, 255},
    {"TextureGigabyte", "Textures/help.jpg", gigabyteFile, "Failed to load Texture", 1, 255},

    // A model that does not import leaves empty meshes: one line for each.
    {"ModelMissing", "Models/eve/eve_ld.dae", removeFile, "Import Failed!!!", 11, 0},
    {"ModelTruncatedCollada", "Models/duck/duck.dae", cutInHalf, "Import Failed!!!", 1, 0},
    // The level asks for sub-meshes 1, 2, 4, 5, 6 and 7 and the coarse 8 to
    // 12; only 1 and 2 are left.
    {"ModelWithFewerSubMeshes", "Models/eve/eve_ld.dae", firstThreeSubMeshes, "Import Failed!!!", 9, 0},
    {"ObjWithoutNormalsOrTextureCoordinates", "Models/sphere/sphere.obj", bareObj, "Import Failed!!!", 0, 0},
    {"GunObjWithoutNormalsOrTextureCoordinates", "Models/gun2.obj", bareObj, "Import Failed!!!", 0, 0},
    {"ModelPipe", "Models/eve/eve_ld.dae", fifoInstead, "Import Failed!!!", 11, 0},
    {"ModelEndlessDevice", "Models/duck/duck.dae", endlessDeviceInstead, "Import Failed!!!", 1, 0},
    {"ModelGigabyte", "Models/capsule.dae", gigabyteFile, "Import Failed!!!", 1, 0},
    {"ModelDirectory", "Models/capsule.dae", directoryInstead, "Import Failed!!!", 1, 0},
    // What Assimp cannot survive is tried in a process of its own first.
    {"ModelInfinityForAnIndex", "Models/duck/duck.dae", badFirstIndex<kInfinity>, "Import Failed!!!", 1, 0, 0, 0,
     kNeedsTooMuchMemory, kDuckCheckOutOfTime},
    {"ModelLetterForAnIndex", "Models/duck/duck.dae", badFirstIndex<kLetter>, "Import Failed!!!", 1, 0, 0, 0,
     kNeedsTooMuchMemory, kDuckCheckOutOfTime},
    {"ModelFractionForAnIndex", "Models/duck/duck.dae", badFirstIndex<kFraction>, "Import Failed!!!", 1, 0, 0, 0,
     kNeedsTooMuchMemory, kDuckCheckOutOfTime},
    {"ModelWithoutPositionsCounted", "Models/duck/duck.dae", noPositionsCounted, "Import Failed!!!", 1, 0, 0, 0,
     "zenthra: Models/duck/duck.dae: importing it crashes (signal 11, Segmentation fault)"},
    // Its processor time runs out first, unless a machine busy on every core
    // gives the check less than a third of one: then the clock's backstop.
    {"ObjWithAHundredThousandCornerFace", "Models/sphere/sphere.obj", oneHugeFace, "Import Failed!!!", 3, 0, 0, 0,
     "zenthra: Models/sphere/sphere.obj: importing it takes more than 5 s of processor time; the game plays without it",
     "zenthra: Models/sphere/sphere.obj: its check did not end within 15 s; the game plays without it"},
    // Checked at most two at a time, within half the checks' memory each; the
    // enemy's eleven meshes, the duck and the capsule each say they failed.
    {"ThreeModelsThatAllocateWithoutEnd", "Models/duck/duck.dae", threeModelsThatAllocateWithoutEnd, "Import Failed!!!",
     13, 0, 0, 0, kDuckNeedsTooMuchMemory, kDuckCheckOutOfTime},
    // A model that passes its check is imported once, for its eleven meshes:
    // it costs the game what it cost the check, once.
    {"ModelWithAPolygonOfEighteenThousandCorners", "Models/eve/eve_ld.dae", polygonOfCorners<18000>, "Import Failed!!!",
     0, 0},
    {"ModelOfEightMegabytes", "Models/eve/eve_ld.dae", eightMegabyteModel, "Import Failed!!!", 0, 0},
    // The sphere imports without its material library, which the game never uses.
    {"ModelMaterialLibraryPipe", "Models/sphere/sphere.mtl", fifoInstead, "Import Failed!!!", 0, 0},
};

void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

// The game plays in about 200 megabytes, most of them the driver's, and a
// 9000-pixel-wide window's shadow cube takes 500 more; a file that claims
// gigabytes must be refused before it is read or decoded. The sanitizers
// keep freed memory aside and double what is used.
#ifdef __SANITIZE_ADDRESS__
constexpr double kPeakMegabytes = 2000.0;
constexpr double kPeakMegabytesWithCheckers = 3000.0;
#else
constexpr double kPeakMegabytes = 800.0;
constexpr double kPeakMegabytesWithCheckers = 1500.0;
#endif

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {
protected:
    // Into the level, a shot once the world moves, the wireframe toggled on
    // and off; the level as it then looks is kept for a person to see.
    void playBriefly(const std::string& name)
    {
        game.key("Return");
        test::sleepSeconds(2.0);
        game.click();
        game.key("F3");
        game.key("F3");
        test::sleepSeconds(0.5);
        const fs::path pictures = fs::path(ZENTHRA_ARTIFACT_DIR) / "bad-input";
        fs::create_directories(pictures);
        game.saveScreenshot((pictures / (name + ".png")).string());
    }

    test::TempDir dir;
    test::GameProcess game{dir.path()};
};

TEST_P(BadInputTest, ShowsItsLineAndStatusOrPlaysOnWithoutACrash)
{
    const BadInputCase& c = GetParam();
    test::copyRuntimeData(dir.path());
    dir.write(kSettings, "0\n320\n240\n");
    c.breakIt(dir.path() / c.file);
    ASSERT_FALSE(HasFatalFailure());

    const auto started = std::chrono::steady_clock::now();
    game.start();
    int status = -1;
    double answerSeconds = 0.0;
    const auto secondsSinceStart = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    if (c.status == 0) {
        ASSERT_FALSE(game.waitForWindow(60.0).empty()) << game.output();
        answerSeconds = secondsSinceStart();
        if (c.width > 0) {
            EXPECT_EQ(game.windowSize(), std::make_pair(c.width, c.height));
        }
        playBriefly(c.name);
        status = game.holdKeyUntilExit("Escape", 60.0);
    } else {
        status = game.waitForExit(60.0);
        answerSeconds = secondsSinceStart();
    }
    std::cout << c.name << ": answered in " << answerSeconds << " s, peak memory " << game.peakMegabytes()
              << " MB, with its checkers " << game.peakTreeMegabytes() << " MB" << std::endl;
    RecordProperty("answer_seconds", std::to_string(answerSeconds));
    RecordProperty("peak_megabytes", std::to_string(game.peakMegabytes()));
    RecordProperty("peak_megabytes_with_checkers", std::to_string(game.peakTreeMegabytes()));
    EXPECT_LT(game.peakMegabytes(), kPeakMegabytes);
    EXPECT_LT(game.peakTreeMegabytes(), kPeakMegabytesWithCheckers);

    const std::vector<std::string> lines = game.outputLines();
    EXPECT_EQ(status, c.status) << game.output();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), c.times) << c.line << "\n" << game.output();
    if (c.onError) {
        const auto inGameFolder = [&](std::string words) {
            for (size_t at = words.find("{}"); at != std::string::npos; at = words.find("{}", at))
                words.replace(at, 2, dir.path().string());
            return words;
        };
        const std::string words = inGameFolder(c.onError);
        const std::string otherWords = c.orOnError ? inGameFolder(c.orOnError) : words;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find(words) != std::string::npos ||
                                           line.find(otherWords) != std::string::npos;
                                }),
                  1)
            << words << "\n"
            << game.output();
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GL ERROR DETECTED!!!"), 0) << game.output();
    EXPECT_EQ(game.faultReport(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadInputCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zenthra
