#include "render/shader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/fatal_error.h"

using zenthra::platform::fatalError;

namespace {

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, buffer.data());
    else
        glGetShaderInfoLog(object, length, nullptr, buffer.data());
    return std::string(buffer.data());
}

}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath)
{
    program = glCreateProgram();
    if (program == 0)
        fatalError("could not retrieve program handle!");
    compileShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
    compileShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
    linkProgram();
}

void Shader::linkProgram()
{
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);
    checkLinkStatus(program);
}

void checkLinkStatus(GLuint program)
{
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0)
        fatalError("Failed to link shader program\n" + infoLog(program, true));
}

void compileShader(const std::string& path, GLenum type, GLuint& shader)
{
    // A directory opens as a stream on Linux but has no text to read.
    std::error_code error;
    std::ifstream file;
    if (!std::filesystem::is_directory(path, error))
        file.open(path);
    if (!file.is_open() || !file.good()) {
        zenthra::platform::explainMissingDataFile(path);
        fatalError("Failed to open ShaderFile");
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();

    shader = glCreateShader(type);
    if (shader == 0)
        fatalError("failed to create shader");
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0 && glIsShader(shader))
        return;
    fatalError("Failed to compile Shader\n" + infoLog(shader, false));
}

void destroyShader(Shader* shader)
{
    if (!shader)
        return;
    glDeleteProgram(shader->program);
    glDeleteShader(shader->vertexShader);
    glDeleteShader(shader->fragmentShader);
    delete shader;
}

