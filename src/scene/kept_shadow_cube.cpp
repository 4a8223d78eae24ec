/*
 * Works out which texel rectangles of the six cube faces need redrawing. Each caster's box is
 * projected to one rectangle per face, and plan() compares the casters with those recorded by the
 * call before. For each one that moved or animates, the old and new rectangles become an area;
 * overlapping areas are merged, and each then lists the casters reaching into it. The records hold
 * only for the same objects in the same order, the same light and the same size; otherwise every
 * face is redrawn whole.
 */
#include "scene/kept_shadow_cube.h"

#include <algorithm>
#include <cmath>

#include "scene/scene_object.h"

namespace zenthra::scene {

namespace {

// Beyond rounding, a texel's centre may fall inside a triangle whose
// projected corners lie just outside its edges.
constexpr int kMargin = 1;

std::array<FaceRect, 6> reachRects(SceneObject* object, const std::array<glm::mat4, 6>& cubeMatrices, int size)
{
    // An object without a box is taken to reach every texel of all six faces, so any move of it
    // redraws the whole cube.
    const glm::vec4* box = object->getReachBox();
    if (!box) {
        std::array<FaceRect, 6> whole;
        whole.fill(FaceRect{0, 0, size, size});
        return whole;
    }
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = glm::vec3(object->modelMatrix * box[i]);
    return faceRects(corners, cubeMatrices, size);
}

// True only when all eight corners lie beyond the same clip plane, which proves the box is out of
// view. Corners beyond different planes may still span the view, so they count as inside.
// Comparing with w before any division keeps the test valid for corners behind the light.
bool outsideOnePlane(const std::array<glm::vec4, 8>& clip)
{
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            const bool allOutside = std::all_of(clip.begin(), clip.end(),
                                                [&](const glm::vec4& c) { return side * c[axis] > c.w; });
            if (allOutside)
                return true;
        }
    }
    return false;
}

// With size 1024, ndc 0 gives texel 512 and ndc 1 gives 1024, one past the last, so the caller has
// to clamp.
int toTexel(float ndc, int size) { return static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * size)); }

// Joins every pair of overlapping rectangles until none overlap.
void mergeOverlapping(std::vector<KeptShadowCube::Area>& areas)
{
    // A joined rectangle may overlap one that was already passed, so the search restarts after
    // every join. Each join removes an area, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i) {
            for (size_t j = i + 1; j < areas.size() && !merged; ++j) {
                if (areas[i].rect.overlaps(areas[j].rect)) {
                    areas[i].rect = areas[i].rect.joined(areas[j].rect);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
}

}  // namespace

bool FaceRect::overlaps(const FaceRect& other) const
{
    // The ends are exclusive, so [0, 4) and [4, 8) only touch. Without the empty tests, [5, 5)
    // would count as overlapping [0, 10).
    return !empty() && !other.empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
}

FaceRect FaceRect::joined(const FaceRect& other) const
{
    // An empty rectangle must not take part in the minimum: a default one at 0, 0 would stretch
    // the result to the face's corner.
    if (empty())
        return other;
    if (other.empty())
        return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

std::array<FaceRect, 6> faceRects(const glm::vec3 (&corners)[8], const std::array<glm::mat4, 6>& cubeMatrices, int size)
{
    std::array<FaceRect, 6> rects;
    for (int face = 0; face < 6; ++face) {
        std::array<glm::vec4, 8> clip;
        for (int i = 0; i < 8; ++i)
            clip[i] = cubeMatrices[face] * glm::vec4(corners[i], 1.0f);
        if (outsideOnePlane(clip))
            continue;
        // A corner at or behind the light's plane projects nowhere useful,
        // nor does one that is not a number.
        const bool unknown = std::any_of(clip.begin(), clip.end(), [](const glm::vec4& c) {
            // Written as a negation so that a w that is not a number also counts as unknown; w <
            // 1e-6f would be false for it.
            return !(c.w > 1e-6f) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.w);
        });
        if (unknown) {
            rects[face] = {0, 0, size, size};
            continue;
        }
        glm::vec2 low(1.0f), high(-1.0f);
        for (const glm::vec4& c : clip) {
            const glm::vec2 ndc = glm::vec2(c) / c.w;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
        low = glm::max(low, glm::vec2(-1.0f));
        high = glm::min(high, glm::vec2(1.0f));
        // The first +1 turns the last texel covered into an exclusive end. With size 1024, x from
        // -0.5 to 0 gives texels 256 to 512, and with the margin [255, 514).
        rects[face] = {std::max(toTexel(low.x, size) - kMargin, 0), std::max(toTexel(low.y, size) - kMargin, 0),
                       std::min(toTexel(high.x, size) + 1 + kMargin, size),
                       std::min(toTexel(high.y, size) + 1 + kMargin, size)};
    }
    return rects;
}

void KeptShadowCube::plan(const std::list<SceneObject*>& objects, const std::array<glm::mat4, 6>& cubeMatrices,
                          glm::vec3 light, int size)
{
    for (std::vector<Area>& faceAreas : areas)
        faceAreas.clear();
    stillCasterMoved = false;
    // No casters means a first call, a call after forget(), or an empty list last time.
    redrawAll = casters.empty() || !sameObjects(objects) || light != lastLight || size != lastSize;
    lastLight = light;
    // Must be set before recordAll(), which projects with lastSize.
    lastSize = size;
    if (redrawAll) {
        recordAll(objects, cubeMatrices);
        for (int face = 0; face < 6; ++face) {
            areas[face].push_back({FaceRect{0, 0, size, size}, {}});
            collectCasters(face, areas[face].back());
        }
        return;
    }
    for (Caster& caster : casters) {
        SceneObject* object = caster.object;
        // An unchanged matrix proves nothing for an object that animates in place, so such an
        // object is redrawn in every pass.
        if (object->modelMatrix == caster.model && !object->animatesInPlace())
            continue;
        stillCasterMoved = stillCasterMoved || !object->roams();
        const std::array<FaceRect, 6> now = reachRects(object, cubeMatrices, size);
        for (int face = 0; face < 6; ++face) {
            // The old place needs its stale depth cleared and the new one needs drawing. A move
            // from [10, 20) to [40, 50) becomes the single span [10, 50).
            const FaceRect touched = caster.rects[face].joined(now[face]);
            if (!touched.empty())
                areas[face].push_back({touched, {}});
        }
        caster.model = object->modelMatrix;
        caster.rects = now;
    }
    // Runs after the loop above, when every record holds its new rectangles; collecting earlier
    // would miss a caster that moves into an area later in the list.
    for (int face = 0; face < 6; ++face) {
        mergeOverlapping(areas[face]);
        for (Area& area : areas[face])
            collectCasters(face, area);
    }
}

bool KeptShadowCube::sameObjects(const std::list<SceneObject*>& objects) const
{
    if (objects.size() != casters.size())
        return false;
    return std::equal(objects.begin(), objects.end(), casters.begin(),
                      [](SceneObject* object, const Caster& caster) { return object == caster.object; });
}

void KeptShadowCube::recordAll(const std::list<SceneObject*>& objects, const std::array<glm::mat4, 6>& cubeMatrices)
{
    casters.clear();
    for (SceneObject* object : objects)
        casters.push_back({object, object->modelMatrix, reachRects(object, cubeMatrices, lastSize)});
}

void KeptShadowCube::collectCasters(int face, Area& area) const
{
    // Unmoved casters are listed too, since clearing the area wipes their depth as well.
    for (const Caster& caster : casters)
        if (caster.rects[face].overlaps(area.rect))
            area.casters.push_back(caster.object);
}

}  // namespace zenthra::scene
