#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// An RGB picture in floats, painted by the texture and screen makers and
// then written once. Row 0 is the TOP of the picture as a person sees it;
// in the game that is texture coordinate v = 1.
class Canvas {
public:
    enum class Format { Jpeg, Png, Tga };

    Canvas(int width, int height, glm::vec3 fill = glm::vec3(0.0f));

    int width() const { return w; }
    int height() const { return h; }

    glm::vec3 color(int x, int y) const;
    // Both ignore pixels outside the picture, so shapes may be drawn across its edge.
    void set(int x, int y, glm::vec3 value);
    // Paints `value` over the pixel with the given coverage (0..1).
    void blend(int x, int y, glm::vec3 value, float coverage);

    // Fills every pixel from f(u, v) with u, v in [0, 1) across and down.
    template <class F>
    void paint(F f)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set(x, y, f((x + 0.5f) / w, (y + 0.5f) / h));
    }

    // Writes 24-bit pixels, creating missing parent folders. Returns false
    // when the file cannot be written.
    bool save(const std::string& path, Format format) const;

private:
    int w;
    int h;
    std::vector<glm::vec3> pixels;
};
