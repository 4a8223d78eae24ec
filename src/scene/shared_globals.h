#pragma once

struct Shader;
struct Texture;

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
