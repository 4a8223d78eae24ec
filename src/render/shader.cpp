/*
 * Turns pairs of GLSL files into linked OpenGL programs and ends the game on any failure. The
 * constructor creates the program name, compiles both files through compileShader, then has
 * linkProgram attach and link them. compileShader and checkLinkStatus are free functions working
 * on plain names, so they also serve a program built without a Shader record. When the driver
 * rejects something, the file names reach standard error before fatalError gets the log.
 */
#include "render/shader.h"

#include <iostream>
#include <vector>

#include "platform/bounded_file.h"
#include "platform/fatal_error.h"

namespace zenthra::render {

using platform::fatalError;

namespace {

// The game's programs are a few kilobytes each; a source file far larger is
// not one of them, and a device or a pipe is no source at all.
constexpr size_t kMaxShaderBytes = 256 * 1024;

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // An empty log can report length 0; going on would build a string from the data pointer of an
    // empty vector.
    if (length <= 0)
        return {};
    // The reported length counts the terminating null, so the string made from the buffer ends
    // where the log does.
    std::vector<char> buffer(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, buffer.data());
    else
        glGetShaderInfoLog(object, length, nullptr, buffer.data());
    return std::string(buffer.data());
}

// The driver's log on standard output says what is wrong but not in which
// file; standard error names them.
void nameFiles(const char* which, const std::vector<std::string>& paths, const char* problem)
{
    std::cerr << "zenthra: " << which << " ";
    // Two paths print as "a and b", three as "a, b and c".
    for (size_t i = 0; i < paths.size(); ++i)
        std::cerr << (i == 0 ? "" : i + 1 < paths.size() ? ", " : " and ") << platform::fullPath(paths[i]);
    std::cerr << " " << problem << std::endl;
}

}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath)
{
    program = glCreateProgram();
    if (program == 0)
        fatalError("could not retrieve program handle!");
    compileShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
    compileShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
    linkProgram(vertexPath, fragmentPath);
}

void Shader::linkProgram(const std::string& vertexPath, const std::string& fragmentPath)
{
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Has to come before the link, since a binding of an output takes effect only when the program
    // is next linked.
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);
    checkLinkStatus(program, {vertexPath, fragmentPath});
}

void checkLinkStatus(GLuint program, const std::vector<std::string>& files)
{
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != 0)
        return;
    nameFiles("the shaders", files, "do not link into one program");
    fatalError("Failed to link shader program\n" + infoLog(program, true));
}

void compileShader(const std::string& path, GLenum type, GLuint& shader)
{
    std::string text;
    if (platform::readBoundedFile(path, kMaxShaderBytes, text) != platform::FileCheck::Ok) {
        platform::explainMissingDataFile(path);
        fatalError("Failed to open ShaderFile");
    }

    shader = glCreateShader(type);
    if (shader == 0)
        fatalError("failed to create shader");
    // With a null length array OpenGL reads up to the terminating null that c_str() supplies. It
    // copies the source, so `text` need not outlive the call.
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0 && glIsShader(shader))
        return;
    nameFiles("the shader", {path}, "does not compile");
    fatalError("Failed to compile Shader\n" + infoLog(shader, false));
}

void destroyShader(Shader* shader)
{
    if (!shader)
        return;
    // Deleting the program detaches its shaders, which lets the next two calls free them.
    glDeleteProgram(shader->program);
    glDeleteShader(shader->vertexShader);
    glDeleteShader(shader->fragmentShader);
    delete shader;
}

}  // namespace zenthra::render
