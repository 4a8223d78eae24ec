/*
 * Gives the pointers that the header declares extern their one definition. Each starts as nullptr,
 * a constant, so it is already null before the constructor of a global object in another file can
 * run. Including the header lets the compiler check each type against its extern declaration; a
 * misspelt name would pass here and show only as an undefined symbol when linking.
 */
#include "scene/shared_globals.h"

// Plain pointers: nothing is destroyed through them at program exit, and a copy taken elsewhere
// does not turn null with the original.
zenthra::scene::Scene* scene = nullptr;
zenthra::Camera* camera = nullptr;
zenthra::scene::Gun* gun = nullptr;

zenthra::render::Texture* gunWhiteTexture = nullptr;
zenthra::render::Texture* gunRedTexture = nullptr;
zenthra::render::Texture* gunBlueTexture = nullptr;
zenthra::render::Texture* gunGreenTexture = nullptr;

zenthra::scene::ShadowMap* shadowMap = nullptr;

zenthra::render::Shader* blinnPhongShader = nullptr;
zenthra::render::Shader* lightShader = nullptr;
zenthra::render::Texture* lightTexture = nullptr;
zenthra::render::Texture* doorTexture = nullptr;
zenthra::render::Texture* gunNormalMap = nullptr;
zenthra::render::Texture* enemyNormalMap = nullptr;
zenthra::scene::Mesh* enemyMesh5 = nullptr;
zenthra::scene::Mesh* ammunitionMesh = nullptr;
zenthra::scene::Mesh* gunMesh = nullptr;
zenthra::scene::Mesh* itemMesh = nullptr;
zenthra::scene::Mesh* itemCapsuleMesh = nullptr;

zenthra::render::Texture* floorTexture = nullptr;
zenthra::render::Texture* ceilingTexture = nullptr;
zenthra::render::Texture* wallTexture = nullptr;
zenthra::render::Texture* hullTexture = nullptr;
zenthra::render::Texture* enemyBodyTexture = nullptr;
zenthra::render::Texture* enemyEyesTexture = nullptr;
zenthra::render::Texture* wall4Texture = nullptr;
zenthra::render::Texture* lavaTexture = nullptr;
zenthra::render::Texture* gunMeshTexture = nullptr;
zenthra::render::Texture* duckTexture = nullptr;
zenthra::render::Shader* gunShader = nullptr;
zenthra::render::Shader* hudShader = nullptr;
zenthra::render::Shader* itemShader = nullptr;
zenthra::render::Shader* toonShader = nullptr;
zenthra::render::Shader* enemyShader = nullptr;
// The numbered enemy meshes are separate variables, not an array, so their order here carries no
// meaning.
zenthra::scene::Mesh* enemyMesh2 = nullptr;
zenthra::scene::Mesh* enemyMesh4 = nullptr;
zenthra::scene::Mesh* enemyMesh1 = nullptr;
zenthra::scene::Mesh* enemyMesh6 = nullptr;
zenthra::scene::Mesh* enemyMesh7 = nullptr;
zenthra::scene::Mesh* duckMesh = nullptr;
zenthra::scene::Mesh* hudMesh = nullptr;
zenthra::scene::Mesh* enemyLowBodyMesh = nullptr;
zenthra::scene::Mesh* enemyLowHeadMesh = nullptr;
zenthra::scene::Mesh* enemyLowEyesMesh = nullptr;
zenthra::scene::Mesh* enemyLowDuckMesh = nullptr;
zenthra::scene::Mesh* enemyLowSpinningMesh = nullptr;
