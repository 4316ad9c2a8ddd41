// VX5ShaderPass: reading a pass entry, applying the pass, making its programs, and its constants and
// texture bindings.
#include "vx5/3d/VX5ShaderPass.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5RenderStateNames.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderEntries.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5DebugTrace.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5FileSystem.h"

namespace
{
// Entry point names the constructor gives both programs. An inline HLSL program is compiled with
// them, while a "vertexshaderfile" or "pixelshaderfile" entry scans its own name over them.
constexpr const char* VertexEntryPoint = "VX5VertexShader";
constexpr const char* PixelEntryPoint = "VX5PixelShader";

// The render states a pass sets, by their device numbers.
constexpr uint32_t StateZEnable = 7;
constexpr uint32_t StateFillMode = 8;
constexpr uint32_t StateZWriteEnable = 14;
constexpr uint32_t StateAlphaTestEnable = 15;
constexpr uint32_t StateSrcBlend = 19;
constexpr uint32_t StateDestBlend = 20;
constexpr uint32_t StateCullMode = 22;
constexpr uint32_t StateAlphaRef = 24;
constexpr uint32_t StateAlphaFunc = 25;
constexpr uint32_t StateAlphaBlendEnable = 27;
constexpr uint32_t StateStencilEnable = 52;
constexpr uint32_t StateStencilFail = 53;
constexpr uint32_t StateStencilZFail = 54;
constexpr uint32_t StateStencilPass = 55;
constexpr uint32_t StateStencilFunc = 56;
constexpr uint32_t StateStencilRef = 57;
constexpr uint32_t StateLighting = 137;
constexpr uint32_t FillWireframe = 2;
constexpr uint32_t FillSolid = 3;

// The sampler states the address and filter entries set without a state word.
constexpr uint32_t SamplerAddressU = 1;
constexpr uint32_t SamplerAddressV = 2;
constexpr uint32_t SamplerMagFilter = 5;
constexpr uint32_t SamplerMinFilter = 6;
constexpr uint32_t SamplerMipFilter = 7;

// Closes the file when reading it is done, however it ends.
struct FileCloser
{
    // unique_ptr calls its deleter only for a non-null pointer, so a load that gave no file never
    // gets here.
    void operator()(VX5File* file) const
    {
        file->Close();
        delete file;
    }
};

// Gives the flag only when the entry is read and holds true. An absent entry and one that says
// false both give 0, so results can be joined with |.
uint32_t FlagIf(VX5ConfigNode& node, const char* name, uint32_t flag)
{
    bool value = false;
    return VX5ReadEntryBool(node, name, value) && value ? flag : 0;
}

} // namespace

// The profiles set here are the lowest ones, and CreateProgram may raise them to 2_0 for the
// device. Inline assembly has no "version" read for it and keeps these values.
VX5ShaderPass::VX5ShaderPass(VX5Shader* shader) : m_shader(shader)
{
    m_vertex.profile = "vs_1_1";
    m_vertex.entryPoint = VertexEntryPoint;
    m_pixel.profile = "ps_1_1";
    m_pixel.entryPoint = PixelEntryPoint;
}

VX5ShaderPass::~VX5ShaderPass() = default;

// Null for a pass without a shader. ApplyRenderStates tests for that before it calls the Setup
// methods, which use the manager without a test of their own.
VX5ShaderManager* VX5ShaderPass::GetManager() const
{
    return m_shader != nullptr ? m_shader->GetManager() : nullptr;
}

// Fills the pass from its entry without touching the device; programs are kept as text or file
// names until the first apply. The order matters: flags come before the settings that depend on
// them, and the fixed-function entries ("lighting", "stage") are read only when the matching
// program entry is absent.
bool VX5ShaderPass::Load(VX5ConfigNode& node)
{
    // A plain assignment, so the depth test and depth write defaults of the member do not survive
    // a load. Both stay on only if their entries say true.
    m_flags = FlagIf(node, "wireframe", FlagWireframe) | FlagIf(node, "zbuffertest", FlagZTest) |
              FlagIf(node, "zbufferwrite", FlagZWrite) | FlagIf(node, "rendershadowpolys", FlagShadowPolys);
    VX5ReadEntryValue(node, "culling", m_cullMode, VX5ParseCullMode);
    // Must come before LoadBlendAndStencil, which looks at these two flags to decide whether blend
    // settings are kept at all.
    m_flags |= FlagIf(node, "enableblend", FlagBlend) | FlagIf(node, "enablealphatest", FlagAlphaTest);
    LoadBlendAndStencil(node);

    VX5ForEachEntry(node, "texture",
                    [&](VX5ConfigNode&)
                    {
                        // The values are scanned through node and not through the callback's
                        // argument, so this relies on node standing at the entry being visited.
                        VX5TextureBinding binding;
                        int32_t sampler = 0;
                        // The sign is tested before the cast, as -1 would turn into a huge
                        // unsigned number. Samplers 0 to 15 pass; an entry with 16 is dropped and
                        // the rest of the pass still loads.
                        if (VX5ScanWholeEntry(node, "%s %d", &binding.name, &sampler) && sampler >= 0 &&
                            static_cast<uint32_t>(sampler) < MaxSamplers)
                        {
                            binding.sampler = static_cast<uint32_t>(sampler);
                            m_textureBindings.push_back(binding);
                        }
                    });
    LoadSamplerStates(node);

    // True means that the entry exists, not that the program compiles. A pass whose program later
    // fails does not fall back to fixed transforms; its apply answers false.
    if (LoadProgram(node, "vertexshader", "vertexshaderfile", m_vertex))
    {
        m_flags |= FlagVertexShader;
        LoadConstants(node, "vertexconstant", m_vertexConstants);
    }
    else
        m_flags |= FlagIf(node, "lighting", FlagLighting);

    if (LoadProgram(node, "pixelshader", "pixelshaderfile", m_pixel))
    {
        m_flags |= FlagPixelShader;
        LoadConstants(node, "pixelconstant", m_pixelConstants);
    }
    else
    {
        // The device has MaxStages texture stages; further "stage" entries are left out.
        VX5ForEachEntry(node, "stage",
                        [&](VX5ConfigNode& entry)
                        {
                            if (m_stages.size() >= MaxStages)
                                return;
                            auto stage = std::make_unique<VX5TextureStage>();
                            // The back pointer stays good for the stage's whole life, because the
                            // pass owns its stages and can be neither copied nor moved.
                            stage->pass = this;
                            VX5LoadTextureStage(*stage, entry);
                            m_stages.push_back(std::move(stage));
                        });
    }
    return true;
}

void VX5ShaderPass::LoadBlendAndStencil(VX5ConfigNode& node)
{
    // Blending and alpha testing share one settings object, so either flag is enough to create it.
    // With both off it is dropped, and GetBlend answers null.
    if ((m_flags & (FlagBlend | FlagAlphaTest)) != 0)
    {
        if (m_blend == nullptr)
            m_blend = std::make_unique<VX5BlendSettings>();
        VX5ReadEntryValue(node, "srcblend", m_blend->srcBlend, VX5ParseBlend);
        VX5ReadEntryValue(node, "dstblend", m_blend->dstBlend, VX5ParseBlend);
        VX5ReadEntryUnsigned(node, "alpharef", m_blend->alphaRef);
        VX5ReadEntryValue(node, "alphafunc", m_blend->alphaFunc, VX5ParseCompareFunc);
    }
    else
        m_blend.reset();

    m_flags |= FlagIf(node, "enablestencil", FlagStencil);
    // The stencil entries are read only when stencilling is on; otherwise the settings are dropped
    // and GetStencil answers null.
    if ((m_flags & FlagStencil) != 0)
    {
        if (m_stencil == nullptr)
            m_stencil = std::make_unique<VX5StencilSettings>();
        VX5ReadEntryUnsigned(node, "stencilref", m_stencil->ref);
        VX5ReadEntryValue(node, "stencilfunc", m_stencil->func, VX5ParseCompareFunc);
        VX5ReadEntryValue(node, "stencilfail", m_stencil->fail, VX5ParseStencilOp);
        VX5ReadEntryValue(node, "stencilzfail", m_stencil->zFail, VX5ParseStencilOp);
        VX5ReadEntryValue(node, "stencilpass", m_stencil->pass, VX5ParseStencilOp);
    }
    else
        m_stencil.reset();
}

// Collects sampler states from three kinds of entry into one list: "samplerstate" first, then
// "texturewrapping", then "texturefilter". ApplyRenderStates sets them in that order, so for the
// same sampler and type a later one wins, for example a "texturefilter" over a "samplerstate".
void VX5ShaderPass::LoadSamplerStates(VX5ConfigNode& node)
{
    // The type is checked after its cast to unsigned, which also catches negatives: -1 becomes
    // 4294967295 and fails the test against 20. The value itself is passed on unchecked.
    const auto add = [&](int32_t sampler, uint32_t type, uint32_t value)
    {
        // Numbers from the file reach the caches only within their bounds.
        if (sampler >= 0 && static_cast<uint32_t>(sampler) < MaxSamplers && type < MaxSamplerStateTypes)
            m_samplerStates.push_back({static_cast<uint32_t>(sampler), type, value});
    };
    VX5ForEachEntry(node, "samplerstate",
                    [&](VX5ConfigNode&)
                    {
                        int32_t values[3] = {};
                        // An entry needs sampler, type and value, all as numbers. One that does
                        // not have the three values adds nothing.
                        if (VX5EntryHasValues(node, 3) && node.ReadChildInts(values, 3))
                            add(values[0], static_cast<uint32_t>(values[1]),
                                static_cast<uint32_t>(values[2]));
                    });
    // Shared by the wrapping and filter entries, which both hold a sampler, a mode word and a
    // state word. The strings start out empty in the callers.
    const auto readEntry = [&](int32_t& sampler, std::string& mode, std::string& state)
    { node.Scan("%d %s %s", &sampler, &mode, &state); };
    VX5ForEachEntry(node, "texturewrapping",
                    [&](VX5ConfigNode&)
                    {
                        int32_t sampler = 0;
                        std::string mode;
                        std::string state;
                        readEntry(sampler, mode, state);
                        const uint32_t address = VX5ParseTextureAddress(mode);
                        // A state word that parses to a type limits the mode to that one state.
                        // Type 0 means none was recognised, and the mode then goes to both
                        // directions: sampler 2 gets the entries (2, 1, address) and (2, 2,
                        // address).
                        if (const uint32_t type = VX5ParseSamplerState(state); type != 0)
                            add(sampler, type, address);
                        else
                        {
                            add(sampler, SamplerAddressU, address);
                            add(sampler, SamplerAddressV, address);
                        }
                    });
    VX5ForEachEntry(node, "texturefilter",
                    [&](VX5ConfigNode&)
                    {
                        int32_t sampler = 0;
                        std::string mode;
                        std::string state;
                        readEntry(sampler, mode, state);
                        const uint32_t filter = VX5ParseTextureFilter(mode);
                        // The same rule as for wrapping, but without a recognised state the filter
                        // goes to three states: magnification, minification and mip.
                        if (const uint32_t type = VX5ParseSamplerState(state); type != 0)
                            add(sampler, type, filter);
                        else
                        {
                            add(sampler, SamplerMagFilter, filter);
                            add(sampler, SamplerMinFilter, filter);
                            add(sampler, SamplerMipFilter, filter);
                        }
                    });
}

// Records where a program comes from. The inline entry wins: when it exists, the file entry is not
// looked at. Compiling is left to CreateProgram.
bool VX5ShaderPass::LoadProgram(VX5ConfigNode& node, const char* inlineEntry, const char* fileEntry,
                                Program& program)
{
    if (node.FirstChild(inlineEntry))
    {
        // FirstChild has just moved node to the entry, so its attributes are read here and its
        // text by ReadChildString below. Another child search in between would make the two refer
        // to different entries.
        const VX5ConfigNode* entry = node.CurrentChild();
        program.language = VX5ParseShaderLanguage(entry->GetAttribute("language"));
        if (program.language == VX5ShaderLanguageHLSL)
            program.profile = entry->GetAttribute("version");
        node.ReadChildString(program.source);
        return true;
    }
    if (node.FirstChild(fileEntry))
    {
        // A file entry names no language. CreateProgram does not consult this field for files; it
        // tries the text as HLSL and then as assembly.
        program.language = VX5ShaderLanguageNone;
        node.Scan("%s %s %s", &program.file, &program.profile, &program.entryPoint);
        return true;
    }
    return false;
}

// Gathers name, first register and count, in file order. An entry that does not match the whole
// format is left out. The parameter behind the name is not looked up here but when a Find method
// first needs it.
void VX5ShaderPass::LoadConstants(VX5ConfigNode& node, const char* entry,
                                  std::vector<VX5ShaderConstant>& constants)
{
    VX5ForEachEntry(node, entry,
                    [&](VX5ConfigNode&)
                    {
                        VX5ShaderConstant constant;
                        int32_t registerIndex = 0;
                        int32_t count = 0;
                        if (VX5ScanWholeEntry(node, "%s %d %d", &constant.name, &registerIndex, &count))
                        {
                            constant.registerIndex = static_cast<uint8_t>(registerIndex);
                            constant.count = static_cast<uint8_t>(count);
                            constants.push_back(constant);
                        }
                    });
}

// Sets the cached states, then the vertex side, then the pixel side. If the vertex side fails, the
// pixel side is not touched and the caller gets false, though the render states have been set by
// then.
bool VX5ShaderPass::ApplyRenderStates()
{
    VX5ShaderManager* manager = GetManager();
    VX5App* application = manager != nullptr ? manager->GetApplication() : nullptr;
    if (application == nullptr || application->GetDisplay() == nullptr || manager->GetDevice() == nullptr)
        return false;
    // Only the fixed states depend on this test. The vertex and pixel setup below runs on each
    // apply, because matrices, constants and textures can change between two draws with the same
    // pass.
    if (manager->GetLastPass() != this)
    {
        manager->SetLastPass(this);
        manager->SetRenderState(StateFillMode, (m_flags & FlagWireframe) != 0 ? FillWireframe : FillSolid);
        manager->SetRenderState(StateCullMode, m_cullMode);
        manager->SetRenderState(StateZEnable, (m_flags & FlagZTest) != 0 ? 1 : 0);
        manager->SetRenderState(StateZWriteEnable, (m_flags & FlagZWrite) != 0 ? 1 : 0);
        manager->SetRenderState(StateLighting, (m_flags & FlagLighting) != 0 ? 1 : 0);
        // The factors are sent only while blending is on. With it off the device ignores them, so
        // turning off the enable state is enough. Alpha test and stencil below work the same way.
        if ((m_flags & FlagBlend) != 0)
        {
            manager->SetRenderState(StateAlphaBlendEnable, 1);
            if (m_blend != nullptr)
            {
                manager->SetRenderState(StateSrcBlend, m_blend->srcBlend);
                manager->SetRenderState(StateDestBlend, m_blend->dstBlend);
            }
        }
        else
            manager->SetRenderState(StateAlphaBlendEnable, 0);
        if ((m_flags & FlagAlphaTest) != 0)
        {
            manager->SetRenderState(StateAlphaTestEnable, 1);
            if (m_blend != nullptr)
            {
                manager->SetRenderState(StateAlphaRef, m_blend->alphaRef);
                manager->SetRenderState(StateAlphaFunc, m_blend->alphaFunc);
            }
        }
        else
            manager->SetRenderState(StateAlphaTestEnable, 0);
        if ((m_flags & FlagStencil) != 0)
        {
            manager->SetRenderState(StateStencilEnable, 1);
            if (m_stencil != nullptr)
            {
                manager->SetRenderState(StateStencilRef, m_stencil->ref);
                manager->SetRenderState(StateStencilFunc, m_stencil->func);
                manager->SetRenderState(StateStencilFail, m_stencil->fail);
                manager->SetRenderState(StateStencilZFail, m_stencil->zFail);
                manager->SetRenderState(StateStencilPass, m_stencil->pass);
            }
        }
        else
            manager->SetRenderState(StateStencilEnable, 0);
        for (const VX5SamplerStateEntry& entry : m_samplerStates)
            manager->SetSamplerState(entry.sampler, entry.type, entry.value);
    }

    const bool vertex = (m_flags & FlagVertexShader) != 0 ? SetupVertexShader() : SetupFixedVertex();
    if (!vertex)
        return false;
    return (m_flags & FlagPixelShader) != 0 ? SetupPixelShader() : SetupTextureStages();
}

// Feeds the fixed-function pipeline from the manager's matrix parameters. Relies on
// ApplyRenderStates having made sure that there is a manager.
bool VX5ShaderPass::SetupFixedVertex()
{
    VX5ShaderManager* manager = GetManager();
    PlatformGraphicsDevice* device = manager->GetDevice();
    // The transforms set below have an effect only while no vertex shader is set, so one left by
    // an earlier pass must go first.
    manager->SetVertexShader(nullptr);
    struct Transform
    {
        const char* name;
        PlatformTransformState state;
    };
    static constexpr Transform Transforms[] = {{"WorldMat", PlatformTransformState::World},
                                               {"ViewMat", PlatformTransformState::View},
                                               {"ProjMat", PlatformTransformState::Projection}};
    for (const Transform& transform : Transforms)
    {
        float* values = nullptr;
        // A matrix parameter that cannot be reached by its name is skipped, and the device keeps
        // the transform it had. This does not fail the pass.
        if (device != nullptr && manager->AccessMatrixParamByName(transform.name, values))
        {
            PlatformMatrix matrix;
            // Sixteen floats are read, so the parameter must point at a full 4 by 4 matrix.
            std::copy(values, values + 16, matrix.begin());
            device->SetTransform(transform.state, matrix);
        }
    }
    return true;
}

// Applies the loaded stages in file order, then closes off the rest. With 3 stages, numbers 0 to 2
// are applied, stage 3 is disabled and the textures from 3 upwards are cleared.
bool VX5ShaderPass::SetupTextureStages()
{
    VX5ShaderManager* manager = GetManager();
    manager->SetPixelShader(nullptr);
    const uint32_t count = static_cast<uint32_t>(m_stages.size());
    for (uint32_t n = 0; n < count; ++n)
        VX5ApplyTextureStage(*m_stages[n], n);
    constexpr uint32_t StageColourOp = 1;
    constexpr uint32_t StageAlphaOp = 4;
    constexpr uint32_t OpDisable = 1;
    // The fixed pipeline ends at the first stage whose colour operation is disabled, so one stage
    // is enough to cut off what an earlier pass left behind. With all 8 stages in use there is
    // none left to disable.
    if (count < MaxStages)
    {
        manager->SetTextureStageState(count, StageColourOp, OpDisable);
        manager->SetTextureStageState(count, StageAlphaOp, OpDisable);
    }
    for (uint32_t n = count; n < VX5ShaderManager::TextureStageCount; ++n)
        manager->SetTexture(n, nullptr);
    return true;
}

bool VX5ShaderPass::SetupVertexShader()
{
    return SetupProgram(true);
}

bool VX5ShaderPass::SetupPixelShader()
{
    return SetupProgram(false);
}

// The path both programs share: make on first need, set, upload constants and, for the pixel side,
// bind textures. The constants must follow the shader, since the result of setting it decides
// whether they are marked for a fresh upload.
bool VX5ShaderPass::SetupProgram(bool vertex)
{
    VX5ShaderManager* manager = GetManager();
    Program& program = vertex ? m_vertex : m_pixel;
    // The shader stays null after a failed attempt, so the next apply gets here again. With
    // neither file nor source there is nothing to try, and the null test below answers false.
    if (program.shader == nullptr && (!program.file.empty() || !program.source.empty()))
        CreateProgram(vertex);
    if (program.shader == nullptr)
        return false;
    const bool changed =
        vertex ? manager->SetVertexShader(program.shader) : manager->SetPixelShader(program.shader);
    std::vector<VX5ShaderConstant>& constants = vertex ? m_vertexConstants : m_pixelConstants;
    // When the shader was switched, other programs may have written the same registers since. The
    // record of what this pass last uploaded no longer counts and is wiped before the loop below.
    if (changed && vertex)
        InvalidateVertexConstants();
    else if (changed)
        InvalidatePixelConstants();
    // The result of an upload is not looked at: a constant that cannot be set does not stop the
    // pass from drawing.
    for (VX5ShaderConstant& constant : constants)
        UploadConstant(constant, vertex);
    if (!vertex)
    {
        for (VX5TextureBinding& binding : m_textureBindings)
            BindTexture(binding);
    }
    return true;
}

// Turns the recorded source or file into a device shader. Failures are gathered as text in one
// string, which then serves as the test for success. The program's shader is replaced only at the
// end, so a failure leaves it as it was.
bool VX5ShaderPass::CreateProgram(bool vertex)
{
    VX5ShaderManager* manager = GetManager();
    PlatformGraphicsDevice* device = manager->GetDevice();
    VX5App* application = manager->GetApplication();
    if (device == nullptr || application == nullptr)
        return false;
    Program& program = vertex ? m_vertex : m_pixel;
    const VX5ProfilerScope profile(
        vertex ? "VX5ShaderPass::SetupVertexShader" : "VX5ShaderPass::SetupPixelShader", __LINE__);
    if (m_shader != nullptr)
        VX5Profiler::Instance().AddSectionNote(m_shader->GetPath());

    // A copy, so the profile as loaded stays in the program and a raised one is used for this
    // attempt only.
    std::string profileName = program.profile;
    uint32_t flags = 0;
    // Only the lowest profile is adjusted. On a device of pixel version 2.0 or 3.0, ps_1_1 becomes
    // ps_2_0; at 1.4 it stays and the legacy compiler is asked for. A profile such as vs_3_0 goes
    // through unchanged with no flags.
    if (profileName == (vertex ? "vs_1_1" : "ps_1_1"))
    {
        const float version = vertex ? manager->GetVertexShaderVersion() : manager->GetPixelShaderVersion();
        if (version >= 2.0f)
            profileName = vertex ? "vs_2_0" : "ps_2_0";
        else
            flags = PlatformShaderFlagUseLegacyCompiler;
    }

    PlatformShaderCompiler& compiler = device->GetShaderCompiler();
    PlatformCompiledShader compiled;
    bool highLevel = false;
    std::string failure;
    if (!program.source.empty())
    {
        // Inline text states its language, so it gets one attempt: HLSL is compiled, and anything
        // else is assembled.
        highLevel = program.language == VX5ShaderLanguageHLSL;
        const PlatformResult result =
            highLevel
                ? compiler.Compile(program.source, program.entryPoint, profileName, flags, compiled)
                : compiler.Assemble(program.source, flags & ~PlatformShaderFlagSkipOptimisation, compiled);
        if (!PlatformSucceeded(result))
            failure = compiled.messages;
        // An empty string would pass for success further down, so a failure without compiler
        // messages needs some text.
        if (!PlatformSucceeded(result) && failure.empty())
            failure = "no message";
    }
    else
    {
        VX5FileManager* files = application->GetFileManager();
        std::unique_ptr<VX5File, FileCloser> file(
            files != nullptr ? files->LoadFile(VX5FileReference(program.file),
                                               VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary)
                             : nullptr);
        if (file == nullptr)
            failure = "the file was not found";
        else
        {
            const char* bytes = reinterpret_cast<const char*>(file->GetData());
            // The length is given explicitly, so the file needs no closing zero. The text is a
            // copy and does not depend on the file staying open.
            const std::string text = bytes != nullptr ? std::string(bytes, file->GetSize()) : std::string();
            // Whether the text compiles is what decides its language. The answer also settles
            // below whether a constant table is kept.
            highLevel =
                PlatformSucceeded(compiler.Compile(text, program.entryPoint, profileName, flags, compiled));
            if (!highLevel)
            {
                // The message is saved before compiled is reset for the second attempt. If
                // assembling fails too, both messages are reported, as it is not known which
                // language was meant.
                const std::string compileMessage = compiled.messages;
                compiled = PlatformCompiledShader();
                if (!PlatformSucceeded(
                        compiler.Assemble(text, flags & ~PlatformShaderFlagSkipOptimisation, compiled)))
                    failure = "as HLSL: " + compileMessage + "; as assembly: " + compiled.messages;
            }
        }
    }
    if (!failure.empty())
    {
        size_t index = 0;
        // Finds the position of this pass for the message. If the shader does not list it, the
        // index ends up equal to the pass count.
        while (m_shader != nullptr && index < m_shader->GetPassCount() && m_shader->GetPass(index) != this)
            ++index;
        VX5DebugTrace(std::string(vertex ? "Vertex" : "Pixel") + " program of shader '" +
                      (m_shader != nullptr ? m_shader->GetPath() : std::string()) + "', pass " +
                      std::to_string(index) +
                      (program.file.empty() ? " (inline)" : " (file '" + program.file + "')") +
                      " could not be made: " + failure + "\n");
        return false;
    }

    std::shared_ptr<PlatformGraphicsShader> shader;
    const PlatformResult created = vertex ? device->CreateVertexShader(compiled.code, shader)
                                          : device->CreatePixelShader(compiled.code, shader);
    if (!PlatformSucceeded(created) || shader == nullptr)
    {
        program.constantTable.reset();
        return false;
    }
    program.shader = shader;
    // Only compiled HLSL gets a constant table. For assembly the pointer is null, and
    // UploadConstant reads that as a sign to go by register number.
    program.constantTable =
        highLevel ? std::make_unique<PlatformShaderConstantTable>(compiled.constants) : nullptr;
    return true;
}

// Chooses how the constant reaches the device: by the program's table when there is one, otherwise
// by the register from the pass entry. Before the program has been made there is no table, so the
// register is used.
bool VX5ShaderPass::UploadConstant(VX5ShaderConstant& constant, bool vertex)
{
    VX5ShaderManager* manager = GetManager();
    const Program& program = vertex ? m_vertex : m_pixel;
    if (program.constantTable != nullptr)
        return manager->SetShaderConstantFromTable(constant, *program.constantTable, vertex);
    return vertex ? manager->SetVertexShaderConstant(constant) : manager->SetPixelShaderConstant(constant);
}

bool VX5ShaderPass::SetConstants(VX5ShaderConstant& constant)
{
    return UploadConstant(constant, true);
}

bool VX5ShaderPass::SetPixelConstants(VX5ShaderConstant& constant)
{
    return UploadConstant(constant, false);
}

// Finds the constant for a parameter id and ties the two together, so later searches match by
// pointer. The first match in file order wins; null means an unknown id or no constant for it.
VX5ShaderConstant* VX5ShaderPass::FindConstantFor(std::vector<VX5ShaderConstant>& constants, uint32_t id)
{
    VX5ShaderManager* manager = GetManager();
    VX5ShaderParam* param = manager != nullptr ? manager->GetParam(id) : nullptr;
    if (param == nullptr)
        return nullptr;
    for (VX5ShaderConstant& constant : constants)
    {
        // Names are compared only for constants not yet bound. One already tied to another
        // parameter is passed over even if its name fits.
        if (constant.param == param || (constant.param == nullptr && constant.name == param->GetName()))
        {
            constant.param = param;
            return &constant;
        }
    }
    return nullptr;
}

VX5ShaderConstant* VX5ShaderPass::FindConstantNamed(std::vector<VX5ShaderConstant>& constants,
                                                    const std::string& name)
{
    VX5ShaderManager* manager = GetManager();
    for (VX5ShaderConstant& constant : constants)
    {
        if (constant.name != name)
            continue;
        // The lookup may find no parameter. The constant is returned all the same, still unbound,
        // and the next call tries again.
        if (constant.param == nullptr && manager != nullptr)
            constant.param = manager->FindParam(name);
        return &constant;
    }
    return nullptr;
}

VX5ShaderConstant* VX5ShaderPass::FindConstantForParam(uint32_t id)
{
    return FindConstantFor(m_vertexConstants, id);
}

VX5ShaderConstant* VX5ShaderPass::FindPixelConstantForParam(uint32_t id)
{
    return FindConstantFor(m_pixelConstants, id);
}

VX5ShaderConstant* VX5ShaderPass::FindVertexConstant(const std::string& name)
{
    return FindConstantNamed(m_vertexConstants, name);
}

VX5ShaderConstant* VX5ShaderPass::FindPixelConstant(const std::string& name)
{
    return FindConstantNamed(m_pixelConstants, name);
}

// Works like FindConstantFor, but ties only parameters of texture type. For another type with the
// same name the binding is still returned, just not bound.
VX5TextureBinding* VX5ShaderPass::FindTextureBindingForParam(uint32_t id)
{
    VX5ShaderManager* manager = GetManager();
    VX5ShaderParam* param = manager != nullptr ? manager->GetParam(id) : nullptr;
    if (param == nullptr)
        return nullptr;
    for (VX5TextureBinding& binding : m_textureBindings)
    {
        if (binding.param == param || (binding.param == nullptr && binding.name == param->GetName()))
        {
            if (param->GetType() == VX5ShaderParamType::Texture)
                binding.param = param;
            return &binding;
        }
    }
    return nullptr;
}

// Looks up by name alone and leaves the binding's parameter as it is, unlike the constant
// searches. BindTexture does the binding when it needs it.
VX5TextureBinding* VX5ShaderPass::FindTextureBinding(const std::string& name)
{
    for (VX5TextureBinding& binding : m_textureBindings)
    {
        if (binding.name == name)
            return &binding;
    }
    return nullptr;
}

bool VX5ShaderPass::BindTexture(VX5TextureBinding& binding)
{
    VX5ShaderManager* manager = GetManager();
    // Tried on each bind until it succeeds, so a parameter that appears after the pass was loaded
    // is still picked up.
    if (binding.param == nullptr && manager != nullptr)
    {
        VX5ShaderParam* found = manager->FindParam(binding.name);
        if (found != nullptr && found->GetType() == VX5ShaderParamType::Texture)
            binding.param = found;
    }
    // The cast also gives null for a null pointer, so an unbound binding and a parameter of
    // another class end here alike. Neither counts as a failure.
    auto* param = dynamic_cast<VX5ShaderTextureParam*>(binding.param);
    if (param == nullptr)
        return true;
    // CacheTexture may load the texture at this point. If it gives none, the sampler is not
    // touched and the pass goes on.
    if (VX5TextureResource* texture = param->CacheTexture(manager->GetApplication()))
        manager->SetTexture(binding.sampler, texture->GetTexture());
    return true;
}

// Resets the upload record of the vertex constants, not their values or bindings. SetupProgram
// calls it when the vertex shader changed, just before uploading.
void VX5ShaderPass::InvalidateVertexConstants()
{
    for (VX5ShaderConstant& constant : m_vertexConstants)
        constant.lastUploadedCount = VX5ShaderConstant::NeverUploaded;
}

void VX5ShaderPass::InvalidatePixelConstants()
{
    for (VX5ShaderConstant& constant : m_pixelConstants)
        constant.lastUploadedCount = VX5ShaderConstant::NeverUploaded;
}
