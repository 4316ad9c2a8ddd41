// PlatformGLProgram: an OpenGL program linked from a vertex and a fragment shader's source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Compiled and linked on construction in the current context; IsLinked tells whether that worked
// and GetLog why not. Attribute locations are fixed by the sources (layout qualifiers). The
// program goes with the object while the context lives.
class PlatformGLProgram
{
public:
    PlatformGLProgram(std::shared_ptr<bool> alive, const char* vertexSource, const char* fragmentSource);
    ~PlatformGLProgram();
    PlatformGLProgram(const PlatformGLProgram&) = delete;
    PlatformGLProgram& operator=(const PlatformGLProgram&) = delete;

    bool IsLinked() const { return m_linked; }
    const std::string& GetLog() const { return m_log; }
    uint32_t GetName() const { return m_name; }
    // The location of a uniform, -1 when the program has none of that name.
    int32_t GetUniform(const char* name) const;
    // The location of a vertex input, -1 when the program reads none of that name.
    int32_t GetAttribute(const char* name) const;
    // Compiles a shader of the kind (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER) alone: empty when it
    // compiles, the compiler's log when not.
    static std::string CheckShader(uint32_t kind, const char* source);

private:
    // Compiles one shader; 0 (with the log kept) when it fails.
    uint32_t Compile(uint32_t kind, const char* source);

    std::shared_ptr<bool> m_alive;
    uint32_t m_name = 0;
    bool m_linked = false;
    std::string m_log;
};
