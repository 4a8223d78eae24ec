#pragma once

namespace zenthra::render {
struct Shader;
struct Texture;
}  // namespace zenthra::render

namespace zenthra {
class Camera;
}  // namespace zenthra

namespace zenthra::scene {
class Gun;
class Mesh;
class Scene;
struct ShadowMap;
}  // namespace zenthra::scene

// The long-lived objects and assets that several parts of the game share,
// grouped by who reads them. The level construction creates them with new,
// in its fixed order, and its teardown frees them (level/level.h). Null
// before and after. What only the Scene's passes use is the Scene's own.
//
// They live outside the zenthra namespace, where `scene` would name the
// namespace zenthra::scene.

// The frame loop, the input handling and the per-frame update.
extern zenthra::scene::Scene* scene;
extern zenthra::Camera* camera;
extern zenthra::scene::Gun* gun;

// The colour keys and the last shot of a colour: the gun's skins.
extern zenthra::render::Texture* gunWhiteTexture;
extern zenthra::render::Texture* gunRedTexture;
extern zenthra::render::Texture* gunBlueTexture;
extern zenthra::render::Texture* gunGreenTexture;

// The shadow pass and the main pass (which read `camera` too).
extern zenthra::scene::ShadowMap* shadowMap;

// The constructors of the scene objects, which take these themselves.
extern zenthra::render::Shader* blinnPhongShader;
extern zenthra::render::Shader* lightShader;
extern zenthra::render::Texture* lightTexture;
extern zenthra::render::Texture* doorTexture;
extern zenthra::render::Texture* gunNormalMap;
extern zenthra::render::Texture* enemyNormalMap;
extern zenthra::scene::Mesh* enemyMesh5;
extern zenthra::scene::Mesh* ammunitionMesh;
extern zenthra::scene::Mesh* gunMesh;
extern zenthra::scene::Mesh* itemMesh;
extern zenthra::scene::Mesh* itemCapsuleMesh;

// The level construction alone, which hands them to the objects it builds.
extern zenthra::render::Texture* floorTexture;
extern zenthra::render::Texture* ceilingTexture;
extern zenthra::render::Texture* wallTexture;
extern zenthra::render::Texture* hullTexture;
extern zenthra::render::Texture* enemyBodyTexture;
extern zenthra::render::Texture* enemyEyesTexture;
extern zenthra::render::Texture* wall4Texture;
extern zenthra::render::Texture* lavaTexture;
extern zenthra::render::Texture* gunMeshTexture;
extern zenthra::render::Texture* duckTexture;
extern zenthra::render::Shader* gunShader;
extern zenthra::render::Shader* hudShader;
extern zenthra::render::Shader* itemShader;
extern zenthra::render::Shader* toonShader;
extern zenthra::render::Shader* enemyShader;
extern zenthra::scene::Mesh* enemyMesh2;
extern zenthra::scene::Mesh* enemyMesh4;
extern zenthra::scene::Mesh* enemyMesh1;
extern zenthra::scene::Mesh* enemyMesh6;
extern zenthra::scene::Mesh* enemyMesh7;
extern zenthra::scene::Mesh* duckMesh;
extern zenthra::scene::Mesh* hudMesh;
// The enemy cut coarser: its body with the arms, its head with the gear, its
// eyes, its duck, and all that spins in one piece for the shadow.
extern zenthra::scene::Mesh* enemyLowBodyMesh;
extern zenthra::scene::Mesh* enemyLowHeadMesh;
extern zenthra::scene::Mesh* enemyLowEyesMesh;
extern zenthra::scene::Mesh* enemyLowDuckMesh;
extern zenthra::scene::Mesh* enemyLowSpinningMesh;
