// VX5EntityGUIElementType: the element keys, the default GUI shader, the parameter textures and the class id test.
#include "vx5/GUI/VX5EntityGUIElementType.h"

#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/VX5App.h"
#include "vx5/VX5DebugTrace.h"
#include "vx5/VX5Exception.h"

VX5EntityGUIElementType::VX5EntityGUIElementType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIWindowType(application, node)
{
    LoadDefaultShader();
    if (node != nullptr)
        ReadKeys(*node);
}

VX5EntityGUIElementType::~VX5EntityGUIElementType()
{
    VX5ShaderManager::ReleaseParamTextures(m_params);
}

void VX5EntityGUIElementType::ReadKeys(VX5ConfigNode& node)
{
    VX5ShaderManager* const shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (node.FirstChild("shader"))
    {
        std::string fileName;
        node.ReadChildString(fileName);
        // A program without graphics reads its definitions all the same; it draws nothing, so
        // it loads no shader, as for the default one.
        if (shaders != nullptr)
            m_shader = shaders->LoadShader(fileName);
    }
    if (node.FirstChild("tintdisabled"))
        node.ReadChildBool(m_tintDisabled);
    if (shaders != nullptr)
        shaders->LoadParams(node, m_params);
}

void VX5EntityGUIElementType::LoadDefaultShader()
{
    VX5ShaderManager* const shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    // The manager hands out one shader per file name, so every element type shares this one.
    try
    {
        m_defaultShader = shaders->LoadShader(DefaultShaderName);
    }
    catch (const VX5Exception& error)
    {
        VX5DebugTrace(std::string("No default GUI shader: ") + error.what() + "\n");
    }
}

VX5Shader* VX5EntityGUIElementType::GetDrawShader() const
{
    return m_shader != nullptr ? m_shader : m_defaultShader;
}

VX5EntityBase* VX5EntityGUIElementType::CreateEntity()
{
    return new VX5EntityGUIElement(this);
}

bool VX5EntityGUIElementType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIWindowType::IsKindOf(classId);
}

bool VX5EntityGUIElementType::CacheResources(uint32_t force)
{
    if (force != 0)
        ReleaseResources();
    if (!AreResourcesCached())
    {
        VX5ShaderManager* const shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
        // A texture that cannot be had leaves its parameter empty; the element draws without it.
        if (shaders != nullptr && !shaders->CacheParamTextures(m_params))
            VX5DebugTrace("A texture of a GUI element type could not be loaded.\n");
    }
    return VX5EntityGUIWindowType::CacheResources(force);
}

bool VX5EntityGUIElementType::ReleaseResources()
{
    VX5ShaderManager::ReleaseParamTextures(m_params);
    return VX5EntityGUIWindowType::ReleaseResources();
}
