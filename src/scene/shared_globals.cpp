#include "scene/shared_globals.h"

zenthra::scene::Scene* scene = nullptr;
zenthra::Camera* camera = nullptr;
zenthra::scene::Gun* gun = nullptr;

Texture* gunWhiteTexture = nullptr;
Texture* gunRedTexture = nullptr;
Texture* gunBlueTexture = nullptr;
Texture* gunGreenTexture = nullptr;

zenthra::scene::ShadowMap* shadowMap = nullptr;

Shader* blinnPhongShader = nullptr;
Shader* lightShader = nullptr;
Texture* lightTexture = nullptr;
Texture* doorTexture = nullptr;
Texture* gunNormalMap = nullptr;
Texture* enemyNormalMap = nullptr;
zenthra::scene::Mesh* enemyMesh5 = nullptr;
zenthra::scene::Mesh* ammunitionMesh = nullptr;
zenthra::scene::Mesh* gunMesh = nullptr;
zenthra::scene::Mesh* itemMesh = nullptr;
zenthra::scene::Mesh* itemCapsuleMesh = nullptr;

Texture* floorTexture = nullptr;
Texture* ceilingTexture = nullptr;
Texture* wallTexture = nullptr;
Texture* hullTexture = nullptr;
Texture* enemyBodyTexture = nullptr;
Texture* enemyEyesTexture = nullptr;
Texture* wall4Texture = nullptr;
Texture* lavaTexture = nullptr;
Texture* gunMeshTexture = nullptr;
Texture* duckTexture = nullptr;
Shader* gunShader = nullptr;
Shader* hudShader = nullptr;
Shader* itemShader = nullptr;
Shader* toonShader = nullptr;
Shader* enemyShader = nullptr;
zenthra::scene::Mesh* enemyMesh2 = nullptr;
zenthra::scene::Mesh* enemyMesh4 = nullptr;
zenthra::scene::Mesh* enemyMesh1 = nullptr;
zenthra::scene::Mesh* enemyMesh6 = nullptr;
zenthra::scene::Mesh* enemyMesh7 = nullptr;
zenthra::scene::Mesh* duckMesh = nullptr;
zenthra::scene::Mesh* hudMesh = nullptr;
