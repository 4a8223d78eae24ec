#pragma once

#include <array>
#include <list>
#include <vector>

#include <glm/glm.hpp>

namespace zenthra::scene {

class SceneObject;

// Texels [x0, x1) x [y0, y1) of one face of the shadow cube.
struct FaceRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool overlaps(const FaceRect& other) const;
    // The smallest rectangle holding both.
    FaceRect joined(const FaceRect& other) const;
};

// Where a box with corners `corners` in world space can land on each face of
// a cube of `size` x `size` texels drawn with `cubeMatrices`: a rectangle
// that holds every texel it can cover, the whole face when the box reaches
// behind the light's plane, nothing when it lies outside the face's view.
std::array<FaceRect, 6> faceRects(const glm::vec3 (&corners)[8], const std::array<glm::mat4, 6>& cubeMatrices,
                                  int size);

// What the shadow pass must draw to bring the cube from the last pass's
// picture to this one. Walls, floors and blocks stay where they are, so their
// depth is kept: only around the objects that moved (where they were and
// where they are) is the cube cleared and redrawn, with every caster that
// reaches there. Anything else that changes the cube's picture (an object
// added or removed, the light moved, the cube's size) redraws it all.
class KeptShadowCube {
public:
    // One rectangle of a face to clear and redraw, and the objects to draw in it, in list order.
    struct Area {
        FaceRect rect;
        std::vector<SceneObject*> casters;
    };

    // Compares `objects` with the last pass and fills `redrawAll` and
    // `areas`; to redraw all, each face is one area with every caster that
    // reaches it.
    void plan(const std::list<SceneObject*>& objects, const std::array<glm::mat4, 6>& cubeMatrices, glm::vec3 light,
              int size);
    // The next pass redraws everything; so does this one when it has not
    // begun to draw.
    void forget()
    {
        casters.clear();
        redrawAll = true;
    }

    bool redrawAll = true;
    // Whether a caster that does not roam moved since the last pass, as the
    // level's blocks do when they first take their places.
    bool stillCasterMoved = false;
    std::array<std::vector<Area>, 6> areas;

private:
    struct Caster {
        SceneObject* object;
        glm::mat4 model;
        std::array<FaceRect, 6> rects;
    };

    bool sameObjects(const std::list<SceneObject*>& objects) const;
    void recordAll(const std::list<SceneObject*>& objects, const std::array<glm::mat4, 6>& cubeMatrices);
    void collectCasters(int face, Area& area) const;

    std::vector<Caster> casters;
    glm::vec3 lastLight{0.0f};
    int lastSize = 0;
};

}  // namespace zenthra::scene
