// VX5ShaderManager: life cycle, the built-in parameters, registration, the setters and getters, and the
// version limits.
#include "vx5/3d/VX5ShaderManager.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderFloatParam.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/3d/VX5VertexStaging.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <memory>

namespace
{
// Keeps a registry of named, typed shader parameters and remembers what the graphics device was
// last given. A fixed table seeds the registry and an id-indexed array of pointers to its
// parameters; ids past that array go to a table the application attaches. Lookups by id or by name
// end in a typed pointer, null for a missing parameter or one of another type, and the small
// helpers turn that null into false and raise the change count where a value is set. The built-in
// ids answer only after RegisterBuiltInParams has succeeded, and ReleaseAll empties them again.
struct BuiltInParam
{
    const char* name;
    VX5ShaderParamType type;
    // Index into m_builtInParams; the entry's position in the table plays no part in it.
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
    // Reached only by a value outside the four enumerators, since each case returns.
    VX5_THROW(VX5Exception, VX5FormatString("Unknown shader parameter type %u for %s",
                                            static_cast<uint32_t>(type), name.c_str()));
}
} // namespace

VX5ShaderManager::VX5ShaderManager(VX5App* application) : m_application(application)
{
    ResetStateCache();
}

VX5ShaderManager::~VX5ShaderManager()
{
    // Releasing here, while all members still exist, fixes the order: shaders go before the
    // parameters, whatever the order in which the members are declared.
    ReleaseAll();
}

bool VX5ShaderManager::RegisterBuiltInParams(VX5App* application)
{
    m_application = application;
    m_shaderDirectory = L"resources\\shaders";
    // Without a device the call fails here, but the application and the shader folder are already
    // stored, so it can be repeated once a display exists.
    const PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr)
        return false;
    m_caps = device->GetCaps();
    SetPixelShaderVersion(PlatformShaderVersionMajor(m_caps.pixelShaderVersion),
                          PlatformShaderVersionMinor(m_caps.pixelShaderVersion));
    SetVertexShaderVersion(PlatformShaderVersionMajor(m_caps.vertexShaderVersion),
                           PlatformShaderVersionMinor(m_caps.vertexShaderVersion));
    ResetStateCache();
    // A repeated call finds the parameters by name and stores the same pointers again. An id that
    // no table entry names keeps its null slot.
    for (const BuiltInParam& builtIn : BuiltInParams)
        m_builtInParams[builtIn.id] = RegisterParam(builtIn.name, builtIn.type);
    return true;
}

void VX5ShaderManager::AttachParamTable(VX5ShaderParam* const* table, uint32_t count)
{
    m_extraParams = table;
    // A null table forces the count to 0, so GetParam never indexes through it.
    m_extraParamCount = table == nullptr ? 0 : count;
}

void VX5ShaderManager::ReleaseAll()
{
    // Shaders go first because their passes' constants may hold plain pointers to registry
    // parameters. Until ResetStateCache runs below, m_lastPass may still point to a deleted pass.
    m_shaders.clear();
    m_params.Clear();
    // These pointers do not own anything; the list cleared above did, so they must be emptied with
    // it.
    m_builtInParams.fill(nullptr);
    m_extraParams = nullptr;
    m_extraParamCount = 0;
    ResetStateCache();
    VX5VertexStaging::Free();
}

void VX5ShaderManager::ResetStateCache()
{
    m_currentPixelShader.reset();
    m_currentVertexShader.reset();
    // With no last pass known, the next pass cannot take its states as already set on the device.
    m_lastPass = nullptr;
    m_renderStates.Forget();
    for (auto& stage : m_stageStates)
        stage.Forget();
    for (auto& sampler : m_samplerStates)
        sampler.Forget();
    for (auto& texture : m_textures)
        texture.reset();
    // 0 stands for no known buffer, so the next index buffer is bound whatever was set before.
    m_currentIndexBufferId = 0;
    m_streamSourceIds.clear();
    // A constant last uploaded at change count 3 now meets a count of 0, sees a difference and is
    // sent again.
    ResetParamCounters();
}

VX5ShaderParam* VX5ShaderManager::RegisterParam(const std::string& name, VX5ShaderParamType type,
                                                VX5ShaderParamList& list)
{
    if (name.empty())
        return nullptr;
    // Registering is idempotent: the same name and type give back the existing parameter with its
    // value. The type check comes before anything is appended, so a conflict raises with the list
    // unchanged.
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
    // Cannot wrap, since smaller ids have returned above. With 39 built-in slots, id 40 gives
    // extra 1, the second attached entry; with no table attached the count is 0 and every such id
    // answers null.
    const uint32_t extra = id - VX5ShaderParamBuiltInCount;
    return extra < m_extraParamCount ? m_extraParams[extra] : nullptr;
}

template <class Param> Param* VX5ShaderManager::ParamById(uint32_t id) const
{
    // The cast covers both failures at once: a null parameter stays null and one of another type
    // becomes null. It also applies to attached parameters, whose types the manager has not
    // checked.
    return dynamic_cast<Param*>(GetParam(id));
}

template <class Param> Param* VX5ShaderManager::ParamByName(const std::string& name, bool registerMissing)
{
    VX5ShaderParam* found = m_params.Find(name);
    // Appends directly instead of through RegisterParam, so a name held with another type does not
    // raise: it is found, fails the cast below and the caller gets false. An empty name is never
    // registered.
    if (found == nullptr && registerMissing && !name.empty())
        found = m_params.Append(MakeParam(name, Param::ParamType));
    return dynamic_cast<Param*>(found);
}

namespace
{
bool SetFloat(VX5ShaderFloatParam* param, float value)
{
    if (param == nullptr)
        return false;
    param->AccessValue() = value;
    // Raised even when the new value equals the old one; the count records settings, not
    // differences.
    param->RaiseChangeCount();
    return true;
}

template <class Param> bool SetFloats(Param* param, const float* value)
{
    if (param == nullptr || value == nullptr)
        return false;
    // The length comes from the parameter's type, not from the caller: value must point to at
    // least Param::FloatCount floats.
    std::copy(value, value + Param::FloatCount, param->AccessValue().begin());
    param->RaiseChangeCount();
    return true;
}

bool GetFloat(VX5ShaderFloatParam* param, float& value, bool raise)
{
    if (param == nullptr)
        return false;
    value = param->GetValue();
    // The caller decides whether a read counts as a change: the getter by id passes true, the one
    // by name false.
    if (raise)
        param->RaiseChangeCount();
    return true;
}

template <class Param> bool AccessFloats(Param* param, float*& value)
{
    if (param == nullptr)
        return false;
    value = param->AccessValue().data();
    // Raised when the pointer is handed out, before the caller has written anything. Writes
    // through a pointer kept past the next upload are not counted, so ask for it again before each
    // change.
    param->RaiseChangeCount();
    return true;
}

bool StoreTexture(VX5ShaderTextureParam* param, VX5TextureResource* texture)
{
    if (param == nullptr)
        return false;
    // No change count is raised here, unlike in the float helpers.
    param->SetTexture(texture);
    return true;
}

bool ReadTexture(VX5ShaderTextureParam* param, VX5TextureResource*& texture, bool raise)
{
    if (param == nullptr)
        return false;
    texture = param->GetTexture();
    // For textures the choice is the reverse of the float getters': by name raises the count, by
    // id does not.
    if (raise)
        param->RaiseChangeCount();
    return true;
}
} // namespace

bool VX5ShaderManager::SetFloatParam(uint32_t id, float value)
{
    return SetFloat(ParamById<VX5ShaderFloatParam>(id), value);
}

bool VX5ShaderManager::SetVectorParam(uint32_t id, const float* value)
{
    return SetFloats(ParamById<VX5ShaderVectorParam>(id), value);
}

bool VX5ShaderManager::SetMatrixParam(uint32_t id, const float* value)
{
    return SetFloats(ParamById<VX5ShaderMatrixParam>(id), value);
}

bool VX5ShaderManager::SetTextureParam(uint32_t id, VX5TextureResource* texture)
{
    return StoreTexture(ParamById<VX5ShaderTextureParam>(id), texture);
}

bool VX5ShaderManager::GetFloatParam(uint32_t id, float& value)
{
    return GetFloat(ParamById<VX5ShaderFloatParam>(id), value, true);
}

bool VX5ShaderManager::AccessVectorParam(uint32_t id, float*& value)
{
    return AccessFloats(ParamById<VX5ShaderVectorParam>(id), value);
}

bool VX5ShaderManager::AccessMatrixParam(uint32_t id, float*& value)
{
    return AccessFloats(ParamById<VX5ShaderMatrixParam>(id), value);
}

bool VX5ShaderManager::GetTextureParam(uint32_t id, VX5TextureResource*& texture)
{
    return ReadTexture(ParamById<VX5ShaderTextureParam>(id), texture, false);
}

bool VX5ShaderManager::SetFloatParamByName(const std::string& name, float value)
{
    // The true lets a setter create the missing parameter. Setting an unused name "Glow" to 0.5
    // registers a float that starts at 0 and then takes 0.5; later calls with a vector for "Glow"
    // answer false.
    return SetFloat(ParamByName<VX5ShaderFloatParam>(name, true), value);
}

bool VX5ShaderManager::SetVectorParamByName(const std::string& name, const float* value)
{
    // The name is resolved before value is looked at, so a null value answers false but may still
    // have registered the parameter.
    return SetFloats(ParamByName<VX5ShaderVectorParam>(name, true), value);
}

bool VX5ShaderManager::SetMatrixParamByName(const std::string& name, const float* value)
{
    return SetFloats(ParamByName<VX5ShaderMatrixParam>(name, true), value);
}

bool VX5ShaderManager::SetTextureParamByName(const std::string& name, VX5TextureResource* texture)
{
    return StoreTexture(ParamByName<VX5ShaderTextureParam>(name, true), texture);
}

bool VX5ShaderManager::GetFloatParamByName(const std::string& name, float& value)
{
    return GetFloat(ParamByName<VX5ShaderFloatParam>(name, false), value, false);
}

bool VX5ShaderManager::AccessVectorParamByName(const std::string& name, float*& value)
{
    // A missing name answers false and leaves the caller's pointer as it was, so the result must
    // be checked before the pointer is used.
    return AccessFloats(ParamByName<VX5ShaderVectorParam>(name, false), value);
}

bool VX5ShaderManager::AccessMatrixParamByName(const std::string& name, float*& value)
{
    return AccessFloats(ParamByName<VX5ShaderMatrixParam>(name, false), value);
}

bool VX5ShaderManager::GetTextureParamByName(const std::string& name, VX5TextureResource*& texture)
{
    return ReadTexture(ParamByName<VX5ShaderTextureParam>(name, false), texture, true);
}

void VX5ShaderManager::ResetParamCounters()
{
    // Covers the registry only; parameters of the attached table keep their counts.
    for (size_t k = 0; k < m_params.GetCount(); ++k)
        m_params.GetAt(k)->ResetChangeCount();
}

bool VX5ShaderManager::ConditionHolds(const std::string& name, bool value) const
{
    // Uses find because the indexing operator would define the condition as false, and an
    // undefined one has to hold for true and for false alike. Once set to true, it holds only for
    // true.
    const auto found = m_conditions.find(name);
    return found == m_conditions.end() || found->second == value;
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

float VX5ShaderManager::GetPixelShaderVersion() const
{
    // Major 2 and minor 1 read as about 2.1. The division is done in float; an integer one would
    // drop the minor part.
    return static_cast<float>(m_pixelShaderMajor) + static_cast<float>(m_pixelShaderMinor) / 10.0f;
}

float VX5ShaderManager::GetVertexShaderVersion() const
{
    return static_cast<float>(m_vertexShaderMajor) + static_cast<float>(m_vertexShaderMinor) / 10.0f;
}

PlatformGraphicsDevice* VX5ShaderManager::GetDevice() const
{
    // Either link may be missing, before the application is given or while it has no display; both
    // cases answer null, which callers have to test.
    const VX5Display* display = m_application != nullptr ? m_application->GetDisplay() : nullptr;
    return display != nullptr ? display->GetDevice() : nullptr;
}
