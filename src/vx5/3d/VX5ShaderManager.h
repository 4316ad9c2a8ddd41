// VX5ShaderManager: the application's shader manager: the registry of shader parameters with its built-in
// ids, and the shader version limits.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderParamList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class VX5App;

/*
 The engine's single owner of the values that shaders read. Parameters are named and typed; the
 38 built-in ones are also reachable by their fixed ids 0 to 38, and the application may attach
 a table of its own parameters as the ids from 39 on. Any other parameter is reached by name and
 created on first use. The manager owns the parameters of its registry; they never move, so
 callers may keep the pointers until ReleaseAll.

 It also keeps one copy of the device's capabilities, read when it is initialised, and the
 highest pixel and vertex shader versions that shaders may use: the device's at first, then what
 the user's settings allow (all 0 in a new manager; a version reads as major + minor / 10).

 The derived application creates it right after the display and the resource manager and
 registers its own parameters then. This holds the registry, the ids, the capabilities and the
 version limits; loading shader files and the device-state caches are not here yet.

 Main thread only.
*/
class VX5ShaderManager
{
public:
    explicit VX5ShaderManager(VX5App* application) : m_application(application) {}
    VX5ShaderManager(const VX5ShaderManager&) = delete;
    VX5ShaderManager& operator=(const VX5ShaderManager&) = delete;
    virtual ~VX5ShaderManager() { ReleaseAll(); }

    // For every loaded shader: forgets its passes, its cached state and its parameter bindings.
    // Answers true; throws nothing.
    bool ReloadAll() { return true; }

    // Stores the application and sets the shader folder "resources\shaders"; reads the
    // capabilities of the application's display device and takes the device's shader versions
    // as the limits; then registers the built-in parameters under their ids. False, nothing
    // registered, when there is no device whose capabilities can be read.
    bool RegisterBuiltInParams(VX5App* application);
    // Makes the table's entries the ids 39 to 39 + count - 1; the table is neither owned nor
    // copied and must outlive its use.
    void AttachParamTable(VX5ShaderParam* const* table, uint32_t count);
    // Deletes every registered parameter; the ids answer null until the built-in parameters are
    // registered again.
    void ReleaseAll();

    // Finds the parameter of that name in the list or appends a new one of the type. Null for an
    // empty name; raises "Cannot register the same shader parameter with different types: %s"
    // when the list holds the name with another type, leaving the list unchanged.
    VX5ShaderParam* RegisterParam(const std::string& name, VX5ShaderParamType type, VX5ShaderParamList& list);
    // The same in the manager's registry.
    VX5ShaderParam* RegisterParam(const std::string& name, VX5ShaderParamType type)
    {
        return RegisterParam(name, type, m_params);
    }
    // The parameter of that exact name in the registry, or null.
    VX5ShaderParam* FindParam(const std::string& name) const { return m_params.Find(name); }
    // Ids below 39 are the built-in ones (id 5 has none); from 39 on the attached table's while
    // the id is within it; null otherwise.
    VX5ShaderParam* GetParam(uint32_t id) const;

    // The limits the user's settings allow; stored unchanged.
    void SetPixelShaderVersion(uint32_t major, uint32_t minor);
    void SetVertexShaderVersion(uint32_t major, uint32_t minor);
    uint32_t GetPixelShaderMajor() const { return m_pixelShaderMajor; }
    uint32_t GetPixelShaderMinor() const { return m_pixelShaderMinor; }
    uint32_t GetVertexShaderMajor() const { return m_vertexShaderMajor; }
    uint32_t GetVertexShaderMinor() const { return m_vertexShaderMinor; }

    // The device capabilities read by RegisterBuiltInParams (a default record before).
    const PlatformGraphicsCaps& GetCaps() const { return m_caps; }

    VX5App* GetApplication() const { return m_application; }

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
    VX5App* m_application = nullptr;
    std::wstring m_shaderDirectory;
    VX5ShaderParamList m_params;
    std::array<VX5ShaderParam*, VX5ShaderParamBuiltInCount> m_builtInParams{};
    VX5ShaderParam* const* m_extraParams = nullptr;
    uint32_t m_extraParamCount = 0;
    PlatformGraphicsCaps m_caps{};
    std::vector<uint32_t> m_streamSourceIds;
    uint32_t m_currentIndexBufferId = 0;
    uint32_t m_pixelShaderMajor = 0;
    uint32_t m_pixelShaderMinor = 0;
    uint32_t m_vertexShaderMajor = 0;
    uint32_t m_vertexShaderMinor = 0;
};
