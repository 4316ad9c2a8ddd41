// VX5ShaderManager: the built-in parameters, registration and the id look-up.
#include "vx5/3d/VX5ShaderManager.h"

#include "vx5/3d/VX5ShaderFloatParam.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <memory>

namespace
{
struct BuiltInParam
{
    const char* name;
    VX5ShaderParamType type;
    VX5BuiltInShaderParam id;
};

constexpr VX5ShaderParamType Matrix = VX5ShaderParamType::Matrix;
constexpr VX5ShaderParamType Vector = VX5ShaderParamType::Vector;
constexpr VX5ShaderParamType Texture = VX5ShaderParamType::Texture;

// In registration order, which is also their order in the registry.
constexpr BuiltInParam BuiltInParams[] = {
    {"WorldMat", Matrix, VX5ShaderParamWorldMat},
    {"ViewMat", Matrix, VX5ShaderParamViewMat},
    {"ProjMat", Matrix, VX5ShaderParamProjMat},
    {"ViewProjMat", Matrix, VX5ShaderParamViewProjMat},
    {"WorldViewProjMat", Matrix, VX5ShaderParamWorldViewProjMat},
    {"Position", Vector, VX5ShaderParamPosition},
    {"Cursor", Vector, VX5ShaderParamCursor},
    {"TweenFactor", Vector, VX5ShaderParamTweenFactor},
    {"Alpha", Vector, VX5ShaderParamAlpha},
    {"Tint", Vector, VX5ShaderParamTint},
    {"Ambient", Vector, VX5ShaderParamAmbient},
    {"Diffuse", Vector, VX5ShaderParamDiffuse},
    {"Specular", Vector, VX5ShaderParamSpecular},
    {"LightDir", Vector, VX5ShaderParamLightDir},
    {"LightRight", Vector, VX5ShaderParamLightRight},
    {"ObjLightDir", Vector, VX5ShaderParamObjLightDir},
    {"ShaderLOD", Vector, VX5ShaderParamShaderLOD},
    {"Normal", Vector, VX5ShaderParamNormal},
    {"TexClr", Texture, VX5ShaderParamTexClr},
    {"TexClr2", Texture, VX5ShaderParamTexClr2},
    {"TexClr3", Texture, VX5ShaderParamTexClr3},
    {"TexClr4", Texture, VX5ShaderParamTexClr4},
    {"TexBump", Texture, VX5ShaderParamTexBump},
    {"TexBump2", Texture, VX5ShaderParamTexBump2},
    {"TexReflect", Texture, VX5ShaderParamTexReflect},
    {"TexAlpha", Texture, VX5ShaderParamTexAlpha},
    {"TexOffset", Vector, VX5ShaderParamTexOffset},
    {"ObjCamPos", Vector, VX5ShaderParamObjCamPos},
    {"CamPos", Vector, VX5ShaderParamCamPos},
    {"CamDir", Vector, VX5ShaderParamCamDir},
    {"CamUp", Vector, VX5ShaderParamCamUp},
    {"CamRight", Vector, VX5ShaderParamCamRight},
    {"TerrainTextureOffsets1", Vector, VX5ShaderParamTerrainTextureOffsets1},
    {"TerrainTextureOffsets2", Vector, VX5ShaderParamTerrainTextureOffsets2},
    {"TerrainTextureOffsets3", Vector, VX5ShaderParamTerrainTextureOffsets3},
    {"TerrainTextureScale", Vector, VX5ShaderParamTerrainTextureScale},
    {"TerrainTextureSlots", Vector, VX5ShaderParamTerrainTextureSlots},
    {"TerrainPatchOffsets", Vector, VX5ShaderParamTerrainPatchOffsets},
};

std::unique_ptr<VX5ShaderParam> MakeParam(const std::string& name, VX5ShaderParamType type)
{
    switch (type)
    {
    case VX5ShaderParamType::Float:
        return std::make_unique<VX5ShaderFloatParam>(name);
    case VX5ShaderParamType::Vector:
        return std::make_unique<VX5ShaderVectorParam>(name);
    case VX5ShaderParamType::Matrix:
        return std::make_unique<VX5ShaderMatrixParam>(name);
    case VX5ShaderParamType::Texture:
        return std::make_unique<VX5ShaderTextureParam>(name);
    }
    VX5_THROW(VX5Exception, VX5FormatString("Unknown shader parameter type %u for %s",
                                            static_cast<uint32_t>(type), name.c_str()));
}
} // namespace

bool VX5ShaderManager::RegisterBuiltInParams(VX5App* application)
{
    m_application = application;
    m_shaderDirectory = L"resources\\shaders";
    const VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    const PlatformGraphicsDevice* device = display != nullptr ? display->GetDevice() : nullptr;
    if (device == nullptr)
        return false;
    m_caps = device->GetCaps();
    SetPixelShaderVersion(PlatformShaderVersionMajor(m_caps.pixelShaderVersion),
                          PlatformShaderVersionMinor(m_caps.pixelShaderVersion));
    SetVertexShaderVersion(PlatformShaderVersionMajor(m_caps.vertexShaderVersion),
                           PlatformShaderVersionMinor(m_caps.vertexShaderVersion));
    for (const BuiltInParam& builtIn : BuiltInParams)
        m_builtInParams[builtIn.id] = RegisterParam(builtIn.name, builtIn.type);
    return true;
}

void VX5ShaderManager::AttachParamTable(VX5ShaderParam* const* table, uint32_t count)
{
    m_extraParams = table;
    m_extraParamCount = table == nullptr ? 0 : count;
}

void VX5ShaderManager::ReleaseAll()
{
    m_params.Clear();
    m_builtInParams.fill(nullptr);
    m_extraParams = nullptr;
    m_extraParamCount = 0;
}

VX5ShaderParam* VX5ShaderManager::RegisterParam(const std::string& name, VX5ShaderParamType type,
                                                VX5ShaderParamList& list)
{
    if (name.empty())
        return nullptr;
    if (VX5ShaderParam* found = list.Find(name))
    {
        if (found->GetType() != type)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Cannot register the same shader parameter with different types: %s",
                                      name.c_str()));
        return found;
    }
    return list.Append(MakeParam(name, type));
}

VX5ShaderParam* VX5ShaderManager::GetParam(uint32_t id) const
{
    if (id < VX5ShaderParamBuiltInCount)
        return m_builtInParams[id];
    const uint32_t extra = id - VX5ShaderParamBuiltInCount;
    return extra < m_extraParamCount ? m_extraParams[extra] : nullptr;
}

void VX5ShaderManager::SetPixelShaderVersion(uint32_t major, uint32_t minor)
{
    m_pixelShaderMajor = major;
    m_pixelShaderMinor = minor;
}

void VX5ShaderManager::SetVertexShaderVersion(uint32_t major, uint32_t minor)
{
    m_vertexShaderMajor = major;
    m_vertexShaderMinor = minor;
}
