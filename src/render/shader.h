#pragma once

#include <string>
#include <vector>

#include "render/gl.h"

namespace zenthra::render {

// One linked GLSL program with its vertex and fragment shader objects, which
// stay attached for the record's life. Shared by every object drawn with it.
// The record does not release OpenGL objects itself: its owner calls
// destroyShader, which deletes the program, then both shaders, then the record.
struct Shader {
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;

    // Compiles and links both files; any failure ends the game.
    Shader(const std::string& vertexPath, const std::string& fragmentPath);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    void linkProgram(const std::string& vertexPath, const std::string& fragmentPath);
};

// Reads one GLSL file and compiles it as a shader of the given type into
// `shader` (the name is stored before it is checked). Any failure ends the
// game; one that the driver's log explains names the file on standard error.
void compileShader(const std::string& path, GLenum type, GLuint& shader);

// Ends the game with the program's info log when `program` did not link;
// standard error names `files`, the sources of its stages.
void checkLinkStatus(GLuint program, const std::vector<std::string>& files);

void destroyShader(Shader* shader);

}  // namespace zenthra::render
