#pragma once

#include <list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/frame_view.h"

namespace zenthra::render {
class ScreenText;
struct Shader;
struct Texture;
}  // namespace zenthra::render

namespace zenthra::scene {

class Gun;
class HUD;
class PointLight;
class SceneObject;
struct OverlayPanel;

// Every drawable object of the level, sorted into lists by how it is drawn,
// plus the gun, the HUD and the two render toggles. The lists keep insertion
// order and do not own their objects: the level does, except that the update
// frees what it unlinks, since those objects have left the game for good.
// There is one Scene and nothing derives from it.
class Scene final {
public:
    // Also loads what only the scene's own passes use: the outline, image,
    // text and picture programs, the four screen images, the image panel and
    // the glyph atlas.
    Scene();
    // Releases those resources; the objects are the level's to free.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void addObject(SceneObject* object) { objects.push_back(object); }
    void addLight(PointLight* light) { lights.push_back(light); }
    void addProjectile(SceneObject* projectile) { projectiles.push_back(projectile); }
    void addItem(SceneObject* item) { items.push_back(item); }
    void addToonObject(SceneObject* object) { toonObjects.push_back(object); }
    void setGun(Gun* newGun) { gun = newGun; }

    // Lights first, then drops and frees the objects that left the game,
    // then updates everything that is left.
    void update(double dt);

    // Whether a shot of `color` can still be had: the player carries one, one
    // flies, a pickup of it is left, or the painted block has it for white
    // shots to take.
    bool shotsOfColorLeft(const glm::vec3& color) const;

    // The depth cube map of every light, from the `objects` list; skipped in wireframe mode.
    void renderShadowMaps();
    // The level from the player's eye, with the HUD on top: the dots, the
    // lives and enemies left, and the messages of the last few seconds.
    void render();
    // The last step of render, at the window's own pixels over whatever the
    // frame holds: the dots, the lives and enemies left, the messages.
    void drawHud();
    void drawStartScreen();
    void drawHelpScreen();
    void drawGameOverScreen();
    void drawWonScreen();

    std::list<SceneObject*> objects;
    std::list<PointLight*> lights;
    std::list<SceneObject*> projectiles;
    std::list<SceneObject*> items;
    std::list<SceneObject*> toonObjects;
    Gun* gun = nullptr;
    HUD* hud = nullptr;
    bool wireframeMode = false;
    bool frustumCulling = true;
    // The run's time in the HUD, below the lives and the enemies left.
    bool showRunTime = false;
    // What the game-over and the won screen say below their message, a line
    // each: the run's time, the best time.
    std::vector<std::string> endScreenLines;
    // Where the passes draw this frame; the frame loop lays it out before each frame.
    render::FrameView frameView;

private:
    void drawLights();
    void drawObjects();
    void fillDepth();
    void drawToonObjects();
    void drawProjectiles();
    void drawGun();
    void drawItems();
    void drawStatus();
    void drawMessages();
    void setLitUniforms(unsigned program);
    // Of the picture in the window, in pixels: what the HUD and the text are laid out in.
    glm::vec2 pictureSize() const;
    void drawScreen(render::Texture* image);
    glm::vec2 panelPixel(float column, float row) const;
    void drawEndScreenLines();

    // x, y, z of every light, rebuilt by each main pass.
    std::vector<float> lightPositions;

    // What only the scene's own passes draw with, made by the constructor and
    // freed by the destructor: the depth and outline program of the main
    // pass, the text program, glyph atlas and text drawer of its HUD, and the
    // image program, the panel and the four images of the overlay pass, and
    // the program that scales an off-screen 3D view into the window.
    render::Shader* toonBackfacesShader = nullptr;
    render::Texture* helpTexture = nullptr;
    render::Texture* gameOverTexture = nullptr;
    render::Texture* wonTexture = nullptr;
    render::Texture* startScreenTexture = nullptr;
    render::Shader* gameInfoShader = nullptr;
    OverlayPanel* overlayPanel = nullptr;
    render::Shader* textShader = nullptr;
    render::Texture* glyphAtlasTexture = nullptr;
    render::ScreenText* screenText = nullptr;
    render::Shader* pictureShader = nullptr;
};

}  // namespace zenthra::scene
