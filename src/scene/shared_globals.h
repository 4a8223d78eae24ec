#pragma once

class ScreenText;
struct Shader;
struct Texture;

namespace zenthra {
class Camera;
}  // namespace zenthra

namespace zenthra::scene {
class Gun;
class Mesh;
class Scene;
struct OverlayPanel;
struct ShadowMap;
}  // namespace zenthra::scene

// The long-lived objects and assets that several parts of the game share,
// grouped by who reads them. The level construction creates the first groups
// with new, in its fixed order, and its teardown frees them (level/level.h);
// the Scene constructor creates the last group and its destructor frees it.
// Null before and after.
//
// The level's globals live outside the zenthra namespace, where `scene`
// would name the namespace zenthra::scene; the Scene's own live in that
// namespace, beside the classes that read them.

// The frame loop, the input handling and the per-frame update.
extern zenthra::scene::Scene* scene;
extern zenthra::Camera* camera;
extern zenthra::scene::Gun* gun;

// The colour keys and the last shot of a colour: the gun's skins.
extern Texture* gunWhiteTexture;
extern Texture* gunRedTexture;
extern Texture* gunBlueTexture;
extern Texture* gunGreenTexture;

// The shadow pass and the main pass (which read `camera` too).
extern zenthra::scene::ShadowMap* shadowMap;

// The constructors of the scene objects, which take these themselves.
extern Shader* blinnPhongShader;
extern Shader* lightShader;
extern Texture* lightTexture;
extern Texture* doorTexture;
extern Texture* gunNormalMap;
extern Texture* enemyNormalMap;
extern zenthra::scene::Mesh* enemyMesh5;
extern zenthra::scene::Mesh* ammunitionMesh;
extern zenthra::scene::Mesh* gunMesh;
extern zenthra::scene::Mesh* itemMesh;
extern zenthra::scene::Mesh* itemCapsuleMesh;

// The level construction alone, which hands them to the objects it builds.
extern Texture* floorTexture;
extern Texture* ceilingTexture;
extern Texture* wallTexture;
extern Texture* hullTexture;
extern Texture* enemyBodyTexture;
extern Texture* enemyEyesTexture;
extern Texture* wall4Texture;
extern Texture* lavaTexture;
extern Texture* gunMeshTexture;
extern Texture* duckTexture;
extern Shader* gunShader;
extern Shader* hudShader;
extern Shader* itemShader;
extern Shader* toonShader;
extern Shader* enemyShader;
extern zenthra::scene::Mesh* enemyMesh2;
extern zenthra::scene::Mesh* enemyMesh4;
extern zenthra::scene::Mesh* enemyMesh1;
extern zenthra::scene::Mesh* enemyMesh6;
extern zenthra::scene::Mesh* enemyMesh7;
extern zenthra::scene::Mesh* duckMesh;
extern zenthra::scene::Mesh* hudMesh;

// The Scene's own passes: the depth and outline program of the main pass,
// the text program, glyph atlas and text drawer of its HUD, and the image
// program, the panel and the four images of the overlay pass.
namespace zenthra::scene {

extern Shader* toonBackfacesShader;
extern Shader* gameInfoShader;
extern OverlayPanel* overlayPanel;
extern Texture* startScreenTexture;
extern Texture* helpTexture;
extern Texture* gameOverTexture;
extern Texture* wonTexture;
extern Shader* textShader;
extern Texture* glyphAtlasTexture;
extern ScreenText* screenText;

}  // namespace zenthra::scene
