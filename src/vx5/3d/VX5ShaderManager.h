// VX5ShaderManager: the application's shader manager: the shaders loaded by file name, the registry of
// shader parameters with its built-in ids, the device-state caches and the shader version limits.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5DeviceStateCache.h"
#include "vx5/3d/VX5ShaderParamList.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsDevice;
class PlatformGraphicsShader;
class PlatformShaderConstantTable;
class PlatformGraphicsTexture;
class VX5App;
class VX5ConfigNode;
class VX5Shader;
class VX5ShaderPass;
class VX5ShaderTextureParam;
class VX5TextureResource;
struct VX5ShaderConstant;

/*
 The engine's single owner of shaders and of the values that shaders read.

 Shaders: LoadShader hands out one VX5Shader per file name (directories and letter case do not
 count), found in the shader folder "resources\shaders" first, else anywhere in the mounted file
 systems; the file is read on the shader's first method selection. ReloadShaders makes every
 shader read its file again on its next use; the objects stay.

 Parameters are named and typed; the 38 built-in ones are also reachable by their fixed ids 0 to
 38, and the application may attach a table of its own parameters as the ids from 39 on. Any
 other parameter is reached by name and created on first use. The manager owns the parameters of
 its registry; they never move, so callers may keep the pointers until ReleaseAll. A parameter's
 change count grows whenever a value is set or handed out for writing; passes compare it with the
 count they last uploaded.

 Device state: render states, sampler states, texture-stage states, bound textures and the
 current programs are set through the manager, which sends a value to the device only when it
 differs from the one it knows; a failed device call keeps the old entry. ResetStateCache forgets
 everything (after a device reset), so every next value is sent.

 It also keeps one copy of the device's capabilities, read when it is initialised, and the
 highest pixel and vertex shader versions that shaders may use: the device's at first, then what
 the user's settings allow (a version reads as major + minor / 10). Named conditions, which the
 "condition" entries of shader files test, may be defined with SetCondition; an undefined one
 holds.

 Main thread only.
*/
class VX5ShaderManager
{
public:
    // The numbers the caches cover.
    static constexpr uint32_t RenderStateCount = 500;
    static constexpr uint32_t StageCount = 16;
    static constexpr uint32_t StageStateCount = 50;
    static constexpr uint32_t SamplerCount = 16;
    static constexpr uint32_t SamplerStateCount = 20;
    static constexpr uint32_t TextureStageCount = 8;

    explicit VX5ShaderManager(VX5App* application);
    VX5ShaderManager(const VX5ShaderManager&) = delete;
    VX5ShaderManager& operator=(const VX5ShaderManager&) = delete;
    virtual ~VX5ShaderManager();

    // Stores the application and sets the shader folder "resources\shaders"; reads the
    // capabilities of the application's display device and takes the device's shader versions
    // as the limits; forgets the device state; then registers the built-in parameters under their
    // ids. False, nothing registered, when there is no device whose capabilities can be read.
    bool RegisterBuiltInParams(VX5App* application);
    // Makes the table's entries the ids 39 to 39 + count - 1; the table is neither owned nor
    // copied and must outlive its use.
    void AttachParamTable(VX5ShaderParam* const* table, uint32_t count);
    // Deletes every shader and every registered parameter and forgets the device state; the ids
    // answer null until the built-in parameters are registered again.
    void ReleaseAll();
    // Forgets every cached device state, the current programs, the last pass and the bound
    // buffers, and sets every change count to 0.
    void ResetStateCache();

    // The shader of the file name (see above), made on the first request. Null for an empty name
    // or file-name part; raises "Shader file not found: %s" when no file system holds the file.
    VX5Shader* LoadShader(const std::string& fileName);
    // For every shader: forgets its passes, declaration, streams and parameter declarations, so
    // that its next method selection reads the file again; the next pass applied sets all its
    // states.
    void ReloadShaders();
    const std::vector<std::unique_ptr<VX5Shader>>& GetShaders() const { return m_shaders; }

    // Finds the parameter of that name in the list or appends a new one of the type. Null for an
    // empty name; raises "Cannot register the same shader parameter with different types: %s"
    // when the list holds the name with another type, leaving the list unchanged.
    static VX5ShaderParam* RegisterParam(const std::string& name, VX5ShaderParamType type,
                                         VX5ShaderParamList& list);
    // The same in the manager's registry.
    VX5ShaderParam* RegisterParam(const std::string& name, VX5ShaderParamType type)
    {
        return RegisterParam(name, type, m_params);
    }
    // The parameter of that exact name in the registry (or the list), or null.
    VX5ShaderParam* FindParam(const std::string& name) const { return m_params.Find(name); }
    static VX5ShaderParam* FindParam(const std::string& name, const VX5ShaderParamList& list)
    {
        return list.Find(name);
    }
    // Deletes every parameter of the list.
    static void DeleteParams(VX5ShaderParamList& list) { list.Clear(); }
    // Ids below 39 are the built-in ones (id 5 has none); from 39 on the attached table's while
    // the id is within it; null otherwise.
    VX5ShaderParam* GetParam(uint32_t id) const;

    // Setters and getters by id: false, nothing changed, for an id without a parameter or with
    // one of another type. Values raise the change count; textures do not (except the getter by
    // name); handing out a value for writing does.
    bool SetFloatParam(uint32_t id, float value);
    bool SetVectorParam(uint32_t id, const float* value);
    bool SetMatrixParam(uint32_t id, const float* value);
    bool SetTextureParam(uint32_t id, VX5TextureResource* texture);
    bool GetFloatParam(uint32_t id, float& value);
    bool AccessVectorParam(uint32_t id, float*& value);
    bool AccessMatrixParam(uint32_t id, float*& value);
    bool GetTextureParam(uint32_t id, VX5TextureResource*& texture);
    // By name: the setters register a missing name with their type (false for a name held with
    // another type); the getters register nothing.
    bool SetFloatParamByName(const std::string& name, float value);
    bool SetVectorParamByName(const std::string& name, const float* value);
    bool SetMatrixParamByName(const std::string& name, const float* value);
    bool SetTextureParamByName(const std::string& name, VX5TextureResource* texture);
    bool GetFloatParamByName(const std::string& name, float& value);
    bool AccessVectorParamByName(const std::string& name, float*& value);
    bool AccessMatrixParamByName(const std::string& name, float*& value);
    bool GetTextureParamByName(const std::string& name, VX5TextureResource*& texture);

    // Pushes the values a shader file declares into the registry, linking each declaration to
    // the registry's parameter of its name (registered when missing; a name held with another
    // type stays unlinked and sets nothing).
    void SetParams(VX5ShaderParamList& declarations);
    // Loads every texture declaration's texture and makes it on the device; false at the first
    // that cannot be had.
    bool CacheParamTextures(VX5ShaderParamList& declarations);
    // Lets go of every texture declaration's texture.
    static void ReleaseParamTextures(VX5ShaderParamList& declarations);
    // Reads the "floatparam", "vectorparam", "matrixparam" and "textureparam" entries of node
    // into the list. Raises (engine strings 44, 45, 33) for a matrix without a name and a texture
    // without a name or a texture file.
    void LoadParams(VX5ConfigNode& node, VX5ShaderParamList& list);
    // Sets every registered parameter's change count to 0.
    void ResetParamCounters();

    // Cached device setters: the device is called only when the value differs from the known
    // one; true when the device has the value. Numbers outside the caches answer false.
    bool SetRenderState(uint32_t state, uint32_t value);
    bool SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
    bool SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    // Stages 0 to 7; false for another.
    bool SetTexture(uint32_t stage, const std::shared_ptr<PlatformGraphicsTexture>& texture);
    // Sets none on every stage that holds the texture; true unless the device refuses.
    bool UnbindTexture(const std::shared_ptr<PlatformGraphicsTexture>& texture);
    // True when the program changed and was set (every change count is then 0); false when it
    // was current already or the device refused it.
    bool SetVertexShader(const std::shared_ptr<PlatformGraphicsShader>& shader);
    bool SetPixelShader(const std::shared_ptr<PlatformGraphicsShader>& shader);
    // Uploads a vector (one register) or a matrix of at most 4 registers (its rows as stored) at
    // the constant's registers; false otherwise.
    bool SetVertexShaderConstant(VX5ShaderConstant& constant);
    bool SetPixelShaderConstant(VX5ShaderConstant& constant);
    // Uploads through a compiled program's constant table: found there by the constant's name,
    // and only when the parameter changed since the last upload. A float or a vector takes one
    // register, a matrix (of at most 4 registers) its rows as stored, one a register. False for a
    // parameter or a name the table lacks, or another type.
    bool SetShaderConstantFromTable(VX5ShaderConstant& constant, const PlatformShaderConstantTable& table,
                                    bool vertex);

    // The pass whose render and sampler states are on the device.
    VX5ShaderPass* GetLastPass() const { return m_lastPass; }
    void SetLastPass(VX5ShaderPass* pass) { m_lastPass = pass; }

    // Named conditions of the shader files' "condition" entries.
    void SetCondition(const std::string& name, bool value) { m_conditions[name] = value; }
    // True when the condition is undefined or has the value.
    bool ConditionHolds(const std::string& name, bool value) const;

    // The limits the user's settings allow; stored unchanged.
    void SetPixelShaderVersion(uint32_t major, uint32_t minor);
    void SetVertexShaderVersion(uint32_t major, uint32_t minor);
    uint32_t GetPixelShaderMajor() const { return m_pixelShaderMajor; }
    uint32_t GetPixelShaderMinor() const { return m_pixelShaderMinor; }
    uint32_t GetVertexShaderMajor() const { return m_vertexShaderMajor; }
    uint32_t GetVertexShaderMinor() const { return m_vertexShaderMinor; }
    // major + minor / 10.
    float GetPixelShaderVersion() const;
    float GetVertexShaderVersion() const;

    // The device capabilities read by RegisterBuiltInParams (a default record before).
    const PlatformGraphicsCaps& GetCaps() const { return m_caps; }

    VX5App* GetApplication() const { return m_application; }
    // The display's device, or null.
    PlatformGraphicsDevice* GetDevice() const;

    // ---- Bound vertex and index buffers
    // Per vertex stream, the id of the buffer resource last bound there (0 for none known), and
    // the id of the index buffer resource last set; the buffers skip bindings these already hold.
    std::vector<uint32_t>& AccessStreamSourceIds() { return m_streamSourceIds; }
    uint32_t GetCurrentIndexBufferId() const { return m_currentIndexBufferId; }
    void SetCurrentIndexBufferId(uint32_t id) { m_currentIndexBufferId = id; }
    // ---- End of bound vertex and index buffers
    const std::wstring& GetShaderDirectory() const { return m_shaderDirectory; }
    const VX5ShaderParamList& GetParams() const { return m_params; }

private:
    template <class Param> Param* ParamById(uint32_t id) const;
    template <class Param> Param* ParamByName(const std::string& name, bool registerMissing);
    // Gets the texture of the declaration's file when it has none; false when there is none.
    bool LoadDeclarationTexture(VX5ShaderTextureParam& declaration);
    bool UploadRegisters(VX5ShaderConstant& constant, bool vertex);

    VX5App* m_application = nullptr;
    uint32_t m_lastShaderId = 0;
    std::wstring m_shaderDirectory;
    std::vector<std::unique_ptr<VX5Shader>> m_shaders;
    VX5ShaderParamList m_params;
    std::array<VX5ShaderParam*, VX5ShaderParamBuiltInCount> m_builtInParams{};
    VX5ShaderParam* const* m_extraParams = nullptr;
    uint32_t m_extraParamCount = 0;
    VX5ShaderPass* m_lastPass = nullptr;
    uint32_t m_currentIndexBufferId = 0;
    std::vector<uint32_t> m_streamSourceIds;
    std::shared_ptr<PlatformGraphicsShader> m_currentVertexShader;
    std::shared_ptr<PlatformGraphicsShader> m_currentPixelShader;
    PlatformGraphicsCaps m_caps{};
    std::map<std::string, bool> m_conditions;
    VX5DeviceStateCache<RenderStateCount> m_renderStates;
    std::array<VX5DeviceStateCache<StageStateCount>, StageCount> m_stageStates;
    std::array<VX5DeviceStateCache<SamplerStateCount>, SamplerCount> m_samplerStates;
    std::array<std::shared_ptr<PlatformGraphicsTexture>, TextureStageCount> m_textures;
    uint32_t m_pixelShaderMajor = 0;
    uint32_t m_pixelShaderMinor = 0;
    uint32_t m_vertexShaderMajor = 0;
    uint32_t m_vertexShaderMinor = 0;
};
