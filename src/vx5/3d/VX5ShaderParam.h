// VX5ShaderParam: a named, typed value that shaders read, and the four value types.
#pragma once

#include "vx5/types/VX5ExpressionVarResolver.h"

#include <cstdint>
#include <string>

// The value type of a parameter; the numbers are the ones definitions and tables use.
enum class VX5ShaderParamType : uint32_t
{
    Float = 0,
    Vector = 1,
    Matrix = 2,
    Texture = 3,
};

// One parameter of the shader manager's registry or of a shader's own declarations. Its name is
// compared case-sensitively everywhere and its type is fixed by the subclass. A declaration is
// linked to the registry's parameter of the same name on first use; the registry's own
// parameters are never linked. The change count grows whenever a value is set or handed out for
// writing, so that passes can skip uploading values that did not change.
//
// As an expression resolver a parameter answers nothing in the base; texture parameters answer
// their texture's size.
class VX5ShaderParam : public VX5ExpressionVarResolver
{
public:
    VX5ShaderParam(const std::string& name, VX5ShaderParamType type) : m_name(name), m_type(type) {}
    VX5ShaderParam(const VX5ShaderParam&) = delete;
    VX5ShaderParam& operator=(const VX5ShaderParam&) = delete;
    ~VX5ShaderParam() override = default;

    // Answers 0: plain values expose no variables.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;

    const std::string& GetName() const { return m_name; }
    VX5ShaderParamType GetType() const { return m_type; }

    VX5ShaderParam* GetLinked() const { return m_linked; }
    void SetLinked(VX5ShaderParam* linked) { m_linked = linked; }

    uint32_t GetChangeCount() const { return m_changeCount; }
    void RaiseChangeCount() { ++m_changeCount; }
    void ResetChangeCount() { m_changeCount = 0; }

private:
    std::string m_name;
    VX5ShaderParamType m_type;
    VX5ShaderParam* m_linked = nullptr;
    uint32_t m_changeCount = 0;
};
