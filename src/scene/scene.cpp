/*
 * Loads and frees what the scene's own passes draw with, advances the level by one frame, and
 * tells whether a shot colour can still be had. The update deletes objects that carry removeFlag;
 * one flagged since the last sweep is still listed, so the colour query skips it. The destructor
 * frees in reverse order of construction, so the panel and the text drawer go before the programs
 * they were given.
 */
#include "scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "asset_files.h"
#include "render/screen_text.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/overlay_panel.h"
#include "scene/point_light.h"
#include "scene/scene_object.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using render::destroyShader;
using render::destroyTexture;
using render::ScreenText;
using render::Shader;
using render::Texture;

namespace {

// Unlinks and frees the objects that left the game; their bodies left the
// physics world when the step that flagged them returned.
void dropRemoved(std::list<SceneObject*>& list)
{
    // The list holds bare pointers, so erasing a node does not free its object. Erasing also
    // invalidates the iterator, so the walk goes on from the one erase returns.
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->removeFlag) {
            delete *it;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// A template because the lights are a list of PointLight pointers, which convert to SceneObject
// pointers one by one but not as a whole list.
template <typename List>
void updateAll(const List& list, double dt)
{
    for (SceneObject* object : list)
        object->update(dt);
}

}  // namespace

Scene::Scene()
{
    toonBackfacesShader = new Shader("Zenthra/Shader/toonBackfaces.vert", "Zenthra/Shader/toonBackfaces.frag");
    helpTexture = new Texture(assets::kHelpImage, 0);
    gameOverTexture = new Texture(assets::kGameOverImage, 0);
    wonTexture = new Texture(assets::kWonImage, 0);
    startScreenTexture = new Texture(assets::kStartScreenImage, 0);
    gameInfoShader = new Shader("Zenthra/Shader/gameInfo.vert", "Zenthra/Shader/gameInfo.frag");
    glm::mat4 panelPlacement = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.5f));
    overlayPanel = new OverlayPanel(panelPlacement, gameInfoShader);
    textShader = new Shader("Zenthra/Shader/text.vert", "Zenthra/Shader/text.frag");
    glyphAtlasTexture = new Texture(assets::kGlyphAtlas, 0);
    screenText = new ScreenText(textShader, glyphAtlasTexture);
    pictureShader = new Shader("Zenthra/Shader/picture.vert", "Zenthra/Shader/picture.frag");
    frameView.setPictureProgram(pictureShader->program);
}

Scene::~Scene()
{
    destroyShader(pictureShader);
    delete screenText;
    destroyTexture(glyphAtlasTexture);
    destroyShader(textShader);
    delete overlayPanel;
    destroyShader(gameInfoShader);
    destroyTexture(startScreenTexture);
    destroyTexture(wonTexture);
    destroyTexture(gameOverTexture);
    destroyTexture(helpTexture);
    destroyShader(toonBackfacesShader);
}

bool Scene::shotsOfColorLeft(const glm::vec3& color) const
{
    const auto inGame = [](const SceneObject* object) { return !object->removeFlag; };
    if (camera->hasAmmo(color))
        return true;
    // Colours match only when all three components are exactly equal; there is no tolerance.
    for (const SceneObject* shot : projectiles)
        if (inGame(shot) && shot->color == color)
            return true;
    // The cast is unchecked, so this list must hold nothing but Item objects.
    for (const SceneObject* object : items)
        if (inGame(object) && static_cast<const Item*>(object)->itemColor == color)
            return true;
    for (const SceneObject* object : objects)
        if (inGame(object) && object->colorable && object->color == color)
            return true;
    return false;
}

void Scene::update(double dt)
{
    updateAll(lights, dt);
    // Flags raised by the updates below are acted on in the next call. An object may be in only
    // one of these three lists, or it would be deleted twice.
    dropRemoved(objects);
    dropRemoved(projectiles);
    dropRemoved(items);
    updateAll(objects, dt);
    updateAll(projectiles, dt);
    updateAll(items, dt);
    updateAll(toonObjects, dt);
}

}  // namespace zenthra::scene
