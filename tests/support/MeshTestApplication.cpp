// MeshTestApplication: the pools and the helpers.
#include "support/MeshTestApplication.h"

#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5ExpressionManager.h"

// Splits the set-up in two: the constructor installs the expression manager that definitions rely
// on, and Init adds the shared buffers after the base class has come up.
MeshTestApplication::MeshTestApplication(bool sampleShaders) : ShaderTestApplication(sampleShaders)
{
    auto* expressions = new VX5ExpressionManager();
    expressions->Initialize(this);
    SetExpressionManager(expressions);
}

uint32_t MeshTestApplication::Init()
{
    const uint32_t result = ShaderTestApplication::Init();
    // Pools are made only on a result of 1; any other value goes back to the caller with none
    // created.
    if (result == 1)
    {
        GetResourceManager()->CreateSharedVB(65536);
        GetResourceManager()->CreateSharedVB(258, 256);
        GetResourceManager()->CreateSharedIB(4096);
    }
    return result;
}

std::unique_ptr<VX5ConfigNode> MeshTestApplication::Definition(const std::string& xml)
{
    return VX5ConfigNode::FromXMLText(this, xml);
}

VX5Shader* MeshTestApplication::Shader(const std::string& name, const std::string& body)
{
    // The file must be on disk before LoadShader looks for the same name.
    Write("resources/shaders/" + name, "<shader>" + body + "</shader>");
    return Shaders().LoadShader(name);
}
