// PlatformGLProgram: compiling, linking and deleting the program.
#include "platform/PlatformGLProgram.h"

#include <epoxy/gl.h>

#include <utility>
#include <vector>

namespace
{
// Shaders and programs have separate but alike calls for their logs, so the caller passes the
// matching pair.
template <class GetLength, class GetText>
std::string InfoLog(GLuint object, GetLength getLength, GetText getText)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return std::string();
    // The extra zero byte ends the text whatever the driver writes, since the string below is read
    // up to the first zero.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    getText(object, length, nullptr, text.data());
    return std::string(text.data());
}
} // namespace

PlatformGLProgram::PlatformGLProgram(std::shared_ptr<bool> alive, const char* vertexSource,
                                     const char* fragmentSource)
    : m_alive(std::move(alive))
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped once the vertex shader has failed, so that m_log keeps the vertex shader's messages.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (vertex == 0 || fragment == 0)
    {
        // Only the vertex shader can still exist here, and glDeleteShader ignores 0. m_name stays
        // 0, which makes the lookups answer -1 and the destructor do nothing.
        glDeleteShader(vertex);
        return;
    }
    m_name = glCreateProgram();
    glAttachShader(m_name, vertex);
    glAttachShader(m_name, fragment);
    glLinkProgram(m_name);
    // An attached shader is only marked by this and goes when the program does, so nobody has to
    // keep the two names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_name, GL_LINK_STATUS, &linked);
    m_linked = linked == GL_TRUE;
    if (!m_linked)
        m_log = InfoLog(m_name, glGetProgramiv, glGetProgramInfoLog);
}

PlatformGLProgram::~PlatformGLProgram()
{
    // Once the flag is false the context has gone and its program with it, so no OpenGL call may
    // be made.
    if (m_name != 0 && *m_alive)
        glDeleteProgram(m_name);
}

uint32_t PlatformGLProgram::Compile(uint32_t kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // The log belongs to the shader object and must be read before that is deleted.
    m_log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

int32_t PlatformGLProgram::GetUniform(const char* name) const
{
    return m_name != 0 ? glGetUniformLocation(m_name, name) : -1;
}

int32_t PlatformGLProgram::GetAttribute(const char* name) const
{
    return m_name != 0 ? glGetAttribLocation(m_name, name) : -1;
}

std::string PlatformGLProgram::CheckShader(uint32_t kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::string log;
    if (compiled != GL_TRUE)
    {
        log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        // An empty result means success, so a failure for which the driver gives no log needs a
        // text of its own.
        if (log.empty())
            log = "the shader does not compile";
    }
    glDeleteShader(shader);
    return log;
}
