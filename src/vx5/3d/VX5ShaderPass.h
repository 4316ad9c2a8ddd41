// VX5ShaderPass: one pass of a shader method: its render and sampler states, and a vertex program or the
// fixed transforms, a pixel program or the texture stages, with the bindings of their constants and
// textures to the shader manager's parameters.
#pragma once

#include "vx5/3d/VX5BlendSettings.h"
#include "vx5/3d/VX5SamplerStateEntry.h"
#include "vx5/3d/VX5ShaderConstant.h"
#include "vx5/3d/VX5StencilSettings.h"
#include "vx5/3d/VX5TextureBinding.h"
#include "vx5/3d/VX5TextureStage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsShader;
class PlatformShaderConstantTable;
class VX5ConfigNode;
class VX5Shader;
class VX5ShaderManager;

/*
 Drawing code applies a pass (ApplyRenderStates), draws and ends it. Applying sets the render and
 sampler states (skipped as a whole while the manager's last pass is this one), then the vertex
 side, then the pixel side, every state through the manager's caches so that only changes reach
 the device.

 Programs are given inline ("vertexshader", "pixelshader": the text, its "language" and, for HLSL,
 its "version") or by file ("vertexshaderfile", "pixelshaderfile": file, profile, entry point).
 They are compiled on the first apply that needs them and kept; a failure answers false (nothing
 is drawn with the pass) and is tried again on the next apply. A failed compile of a file is
 written to the debugger output with the file, the pass and the compiler's message.

 Numbers from the file are checked when the pass loads: a sampler state names a sampler below 16
 and a type below 20, a texture binding a sampler below 16, and at most 8 "stage" entries are
 kept (the device has 8 texture stages); entries outside those are left out.

 Owned by its shader; main thread only.
*/
class VX5ShaderPass
{
public:
    // Flags of a pass.
    static constexpr uint32_t FlagVertexShader = 0x001;
    static constexpr uint32_t FlagPixelShader = 0x002;
    static constexpr uint32_t FlagLighting = 0x004;
    static constexpr uint32_t FlagZTest = 0x008;
    static constexpr uint32_t FlagZWrite = 0x010;
    static constexpr uint32_t FlagBlend = 0x020;
    static constexpr uint32_t FlagAlphaTest = 0x040;
    static constexpr uint32_t FlagStencil = 0x080;
    static constexpr uint32_t FlagWireframe = 0x100;
    static constexpr uint32_t FlagShadowPolys = 0x200;
    // The numbers a pass keeps from its file.
    static constexpr uint32_t MaxStages = 8;
    static constexpr uint32_t MaxSamplers = 16;
    static constexpr uint32_t MaxSamplerStateTypes = 20;

    explicit VX5ShaderPass(VX5Shader* shader);
    VX5ShaderPass(const VX5ShaderPass&) = delete;
    VX5ShaderPass& operator=(const VX5ShaderPass&) = delete;
    ~VX5ShaderPass();

    // Reads the pass entry. Answers true.
    bool Load(VX5ConfigNode& node);
    // Applies the pass; false without a display, or when a program cannot be made or set.
    bool ApplyRenderStates();
    // Nothing to undo; true.
    bool End() { return true; }

    bool SetupVertexShader();
    bool SetupPixelShader();
    bool SetupFixedVertex();
    bool SetupTextureStages();

    // The constant or binding that feeds the manager's parameter of that id (binding it), or null.
    VX5ShaderConstant* FindConstantForParam(uint32_t id);
    VX5ShaderConstant* FindPixelConstantForParam(uint32_t id);
    VX5TextureBinding* FindTextureBindingForParam(uint32_t id);
    // By name; binds the parameter by name when unbound.
    VX5ShaderConstant* FindVertexConstant(const std::string& name);
    VX5ShaderConstant* FindPixelConstant(const std::string& name);
    VX5TextureBinding* FindTextureBinding(const std::string& name);
    // Uploads one constant now (through the program's table when it has one, else by register).
    bool SetConstants(VX5ShaderConstant& constant);
    bool SetPixelConstants(VX5ShaderConstant& constant);
    // Binds one texture binding now.
    bool BindTexture(VX5TextureBinding& binding);
    void InvalidateVertexConstants();
    void InvalidatePixelConstants();

    VX5Shader* GetShader() const { return m_shader; }
    VX5ShaderManager* GetManager() const;
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetCullMode() const { return m_cullMode; }
    const VX5BlendSettings* GetBlend() const { return m_blend.get(); }
    const VX5StencilSettings* GetStencil() const { return m_stencil.get(); }
    const std::vector<VX5TextureBinding>& GetTextureBindings() const { return m_textureBindings; }
    const std::vector<VX5SamplerStateEntry>& GetSamplerStates() const { return m_samplerStates; }
    const std::vector<VX5ShaderConstant>& GetVertexConstants() const { return m_vertexConstants; }
    const std::vector<VX5ShaderConstant>& GetPixelConstants() const { return m_pixelConstants; }
    const std::vector<std::unique_ptr<VX5TextureStage>>& GetStages() const { return m_stages; }

    // One side of the pass: its program as the file gives it and as it was made.
    struct Program
    {
        uint32_t language = 0;
        std::string file;
        std::string source;
        std::string profile;
        std::string entryPoint;
        std::shared_ptr<PlatformGraphicsShader> shader;
        std::unique_ptr<PlatformShaderConstantTable> constantTable;
    };
    const Program& GetVertexProgram() const { return m_vertex; }
    const Program& GetPixelProgram() const { return m_pixel; }

private:
    void LoadBlendAndStencil(VX5ConfigNode& node);
    void LoadSamplerStates(VX5ConfigNode& node);
    // Reads "vertexshader"/"vertexshaderfile" (or the pixel pair) into the program; true when
    // the pass has a program of that side.
    bool LoadProgram(VX5ConfigNode& node, const char* inlineEntry, const char* fileEntry, Program& program);
    static void LoadConstants(VX5ConfigNode& node, const char* entry,
                              std::vector<VX5ShaderConstant>& constants);
    // Compiles the side's program on first use and sets it; false when it cannot be had.
    bool SetupProgram(bool vertex);
    bool CreateProgram(bool vertex);
    VX5ShaderConstant* FindConstantFor(std::vector<VX5ShaderConstant>& constants, uint32_t id);
    VX5ShaderConstant* FindConstantNamed(std::vector<VX5ShaderConstant>& constants, const std::string& name);
    bool UploadConstant(VX5ShaderConstant& constant, bool vertex);

    VX5Shader* m_shader;
    uint32_t m_flags = FlagZTest | FlagZWrite;
    uint32_t m_cullMode = 3;
    std::unique_ptr<VX5BlendSettings> m_blend;
    std::unique_ptr<VX5StencilSettings> m_stencil;
    std::vector<VX5TextureBinding> m_textureBindings;
    std::vector<VX5SamplerStateEntry> m_samplerStates;
    Program m_vertex;
    std::vector<VX5ShaderConstant> m_vertexConstants;
    std::vector<std::unique_ptr<VX5TextureStage>> m_stages;
    Program m_pixel;
    std::vector<VX5ShaderConstant> m_pixelConstants;
};
