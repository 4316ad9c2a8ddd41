// VX5Shader: one shader file: the method chosen for this machine, its vertex streams and declaration, its
// passes and the parameters the file declares.
#pragma once

#include "vx5/3d/VX5CachedVertexStream.h"
#include "vx5/3d/VX5ShaderParamList.h"
#include "vx5/3d/VX5VertexStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsVertexDeclaration;
class VX5ConfigNode;
struct VX5FileReference;
class VX5ShaderManager;
class VX5ShaderPass;

/*
 A ".shd" file is a configuration document whose root is "shader". It declares parameters and
 offers one or more "method"s, each a complete way of drawing with its requirements ("cap":
 the highest pixel or vertex shader version it needs; "condition": a named condition and the
 value it must have), its parameters, its vertex streams and its passes. The first method whose
 requirements hold and which has a pass is selected; later methods are not read.

 The file is read on the first SelectMethod, not when the shader is made: a missing or
 unreadable file answers false and is tried again on the next call; a file without a valid
 method raises once and answers false from then on. ReleasePasses, ReleaseVertexDeclaration and
 the deletion of the parameters (the manager's ReloadShaders) make the next SelectMethod read the
 file again; the object itself, its id and its path stay.

 The declaration lists every stream's elements on consecutive stream numbers, a morph stream's
 twice (the second copy with each usage index raised by 1). A method whose declaration would
 take more than 15 elements is not valid: a declaration holds no more.

 Owned by the shader manager; main thread only.
*/
class VX5Shader
{
public:
    // Elements a declaration holds (besides its end marker).
    static constexpr uint32_t MaxDeclarationElements = 15;

    VX5Shader();
    VX5Shader(const VX5Shader&) = delete;
    VX5Shader& operator=(const VX5Shader&) = delete;
    ~VX5Shader();

    // Stores the manager, the id and the reference's path (LoadShader calls it right after
    // making the shader).
    void Setup(VX5ShaderManager* manager, uint32_t id, const VX5FileReference& reference);

    // Reads the file on the first call and keeps the first valid method; later calls answer at
    // once whether that method has passes. Raises "No methods defined in shader '...' are
    // valid. ..." the first time when no method is valid.
    bool SelectMethod();
    // Builds the device declaration of the streams (once); false without streams or when the
    // device refuses it.
    bool CreateVertexDeclaration();
    // Builds the declaration when missing, then sets it on the device; false without one or when
    // the device refuses it.
    bool ApplyVertexDeclaration();
    // Sets the streams' sources from the cached records of a mesh type whose keys match: mode 0
    // the plain streams, mode 1 the morph streams on their first number, mode 2 on their second.
    // False when a stream taken has no record with a buffer on the device, or the device refuses.
    bool BindVertexStreams(const VX5CachedVertexStreamList& records, uint32_t mode);
    // Whether a pass runs a vertex program.
    bool UsesVertexShader() const;
    // Whether a pass has a vertex constant of exactly that name.
    bool UsesName(const std::string& name) const;
    // Deletes the passes and clears loaded.
    void ReleasePasses();
    // Releases the declaration and deletes the streams.
    void ReleaseVertexDeclaration();

    uint32_t GetId() const { return m_id; }
    VX5ShaderManager* GetManager() const { return m_manager; }
    const std::string& GetPath() const { return m_path; }
    bool IsLoaded() const { return m_loaded; }
    size_t GetPassCount() const { return m_passes.size(); }
    VX5ShaderPass* GetPass(size_t index) const
    {
        return index < m_passes.size() ? m_passes[index].get() : nullptr;
    }
    VX5ShaderParamList& GetParams() { return m_params; }
    const std::vector<std::unique_ptr<VX5VertexStream>>& GetStreams() const { return m_streams; }
    const std::shared_ptr<PlatformGraphicsVertexDeclaration>& GetDeclaration() const { return m_declaration; }

private:
    // Reads one method entry (the root's current child); true when it is valid and has a pass.
    bool LoadMethod(VX5ConfigNode& method);
    bool RequirementsHold(VX5ConfigNode& method) const;
    // The number of declaration elements the streams take.
    uint32_t CountDeclarationElements() const;

    uint32_t m_id = 0;
    VX5ShaderManager* m_manager = nullptr;
    std::string m_path;
    bool m_loaded = false;
    std::vector<std::unique_ptr<VX5ShaderPass>> m_passes;
    VX5ShaderParamList m_params;
    std::vector<std::unique_ptr<VX5VertexStream>> m_streams;
    std::shared_ptr<PlatformGraphicsVertexDeclaration> m_declaration;
};
