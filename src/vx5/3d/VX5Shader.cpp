// VX5Shader: reading the file, selecting the method, the vertex declaration and the queries over passes.
#include "vx5/3d/VX5Shader.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5ShaderEntries.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5VBResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5FileSystem.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
// Closes the file when reading it is done, however it ends.
struct FileCloser
{
    // unique_ptr calls this only for a non-null pointer, so a load that gave no file needs no test
    // here.
    void operator()(VX5File* file) const
    {
        file->Close();
        delete file;
    }
};
} // namespace

VX5Shader::VX5Shader() = default;

VX5Shader::~VX5Shader()
{
    ReleaseVertexDeclaration();
    m_passes.clear();
    m_params.Clear();
}

// Only records where the shader comes from; the file is first opened by SelectMethod, which needs
// the manager and path set here.
void VX5Shader::Setup(VX5ShaderManager* manager, uint32_t id, const VX5FileReference& reference)
{
    m_manager = manager;
    m_id = id;
    m_path = VX5ToNarrow(reference.path);
}

// Reads the shader file and keeps the first method that LoadMethod accepts; later ones are not
// tried. Once m_loaded is set the answer comes from m_passes alone. A missing manager, file or
// tree answers false with m_loaded still clear, so the next call tries again, whereas a readable
// file without a usable method throws.
bool VX5Shader::SelectMethod()
{
    if (m_loaded)
        return !m_passes.empty();
    const VX5ProfilerScope profile("VX5Shader::SelectMethod", __LINE__);
    // ReleasePasses leaves the old streams in place, and LoadMethod appends, so without this a
    // reload would double them.
    ReleaseVertexDeclaration();

    VX5App* application = m_manager != nullptr ? m_manager->GetApplication() : nullptr;
    VX5FileManager* files = application != nullptr ? application->GetFileManager() : nullptr;
    if (files == nullptr)
        return false;
    std::unique_ptr<VX5File, FileCloser> file(
        files->LoadFile(VX5FileReference(m_path), VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary));
    if (file == nullptr)
        return false;
    VX5ConfigNode root(application, "shader");
    if (!root.Load(file.get(), "shader", VX5ConfigNode::LoadAcceptLegacy))
        return false;
    // Everything below reads from root, so the file need not stay open while methods and passes
    // load.
    file.reset();

    m_manager->LoadParams(root, m_params);
    uint32_t methods = 0;
    uint32_t loaded = 0;
    root.Rewind();
    while (root.NextChild("method"))
    {
        ++methods;
        if (LoadMethod(*root.CurrentChild()))
        {
            ++loaded;
            break;
        }
    }
    // Set before the throw, so a later call on the same shader answers false instead of reading
    // the file and throwing again.
    m_loaded = true;
    if (!m_passes.empty())
        return true;
    VX5_THROW(VX5Exception, "No methods defined in shader '" + m_path + "' are valid.\n" +
                                std::to_string(methods) + " methods found.\n" + std::to_string(loaded) +
                                " successfully loaded.\n0 successfully validated.");
}

bool VX5Shader::RequirementsHold(VX5ConfigNode& method) const
{
    bool hold = true;
    VX5ForEachEntry(
        method, "cap",
        [&](VX5ConfigNode&)
        {
            std::string kind;
            float version = 0.0f;
            method.Scan("%s %f", &kind, &version);
            if (VX5StringEqualsNoCase(kind, "pixelversion") && version > m_manager->GetPixelShaderVersion())
                hold = false;
            if (VX5StringEqualsNoCase(kind, "vertexversion") && version > m_manager->GetVertexShaderVersion())
                hold = false;
        });
    if (!hold)
        return false;
    VX5ForEachEntry(method, "condition",
                    [&](VX5ConfigNode&)
                    {
                        std::string name;
                        bool value = false;
                        method.Scan("%s %b", &name, &value);
                        if (!m_manager->ConditionHolds(name, value))
                            hold = false;
                    });
    return hold;
}

// Fills m_streams and m_passes from one method. The requirements come first, so a refused method
// adds nothing, and the element count is checked before any pass is built. Both later refusals
// empty m_streams for the next candidate.
bool VX5Shader::LoadMethod(VX5ConfigNode& method)
{
    if (!RequirementsHold(method))
        return false;
    m_manager->LoadParams(method, m_params);

    VX5ForEachEntry(method, "vertexstream",
                    [&](VX5ConfigNode& entry)
                    {
                        auto stream = std::make_unique<VX5VertexStream>();
                        bool morph = false;
                        if (entry.GetAttributeValue("morphstream", &morph, VX5ValueKindBool))
                            stream->SetMorph(morph);
                        VX5ForEachEntry(entry, "vertexelement",
                                        [&](VX5ConfigNode&)
                                        {
                                            std::string name;
                                            std::string usage = "texcoord";
                                            std::string type = "float3";
                                            entry.Scan("%s %s %s", &name, &usage, &type);
                                            stream->AddElement(VX5VertexElement(name, usage, type));
                                        });
                        m_streams.push_back(std::move(stream));
                    });
    // A declaration holds no more elements: such a method cannot be drawn.
    if (CountDeclarationElements() > MaxDeclarationElements)
    {
        m_streams.clear();
        return false;
    }

    VX5ForEachEntry(method, "pass",
                    [&](VX5ConfigNode& entry)
                    {
                        auto pass = std::make_unique<VX5ShaderPass>(this);
                        pass->Load(entry);
                        m_passes.push_back(std::move(pass));
                    });
    if (m_passes.empty())
    {
        // The next method starts without this one's streams.
        m_streams.clear();
        return false;
    }
    return true;
}

// A morph stream counts twice because CreateVertexDeclaration declares its elements twice: a plain
// stream of 3 and a morph stream of 2 make 7. The closing end marker is not included.
uint32_t VX5Shader::CountDeclarationElements() const
{
    uint32_t count = 0;
    for (const auto& stream : m_streams)
        count += static_cast<uint32_t>(stream->GetElements().size()) * (stream->IsMorph() ? 2u : 1u);
    return count;
}

// Builds the device's declaration from m_streams once and keeps it until ReleaseVertexDeclaration.
bool VX5Shader::CreateVertexDeclaration()
{
    if (m_declaration != nullptr)
        return true;
    if (m_streams.empty() || CountDeclarationElements() > MaxDeclarationElements)
        return false;
    PlatformGraphicsDevice* device = m_manager != nullptr ? m_manager->GetDevice() : nullptr;
    if (device == nullptr)
        return false;
    std::vector<PlatformVertexElement> elements;
    uint32_t stream = 0;
    for (const auto& source : m_streams)
    {
        // A morph stream takes two consecutive stream numbers with the same layout. The second
        // copy raises each usage index by one, so that the shader can tell the two sets of data
        // apart.
        const uint32_t copies = source->IsMorph() ? 2 : 1;
        for (uint32_t copy = 0; copy < copies; ++copy)
        {
            // Offsets restart for each stream number: float3, float3 and float2 elements lie at 0,
            // 12 and 24.
            uint32_t offset = 0;
            for (const VX5VertexElement& element : source->GetElements())
            {
                PlatformVertexElement declared{};
                declared.stream = static_cast<uint16_t>(stream);
                declared.offset = static_cast<uint16_t>(offset);
                declared.type = static_cast<PlatformDeclType>(element.type);
                declared.method = 0;
                declared.usage = static_cast<PlatformDeclUsage>(element.usage);
                declared.usageIndex = static_cast<uint8_t>(element.usageIndex + copy);
                elements.push_back(declared);
                offset += 4 * element.floatCount;
            }
            ++stream;
        }
    }
    // The device finds the end of the element list by this marker, so it must come last.
    elements.push_back(PlatformVertexElementEnd);
    device->CreateVertexDeclaration(elements, m_declaration);
    return m_declaration != nullptr;
}

// Creates the declaration on first use, so callers need not call CreateVertexDeclaration
// beforehand.
bool VX5Shader::ApplyVertexDeclaration()
{
    if (m_declaration == nullptr && !m_streams.empty())
        CreateVertexDeclaration();
    PlatformGraphicsDevice* device = m_manager != nullptr ? m_manager->GetDevice() : nullptr;
    if (m_declaration == nullptr || device == nullptr)
        return false;
    return PlatformSucceeded(device->SetVertexDeclaration(m_declaration));
}

// Mode 0 binds the plain streams; any other mode binds the morph streams, to their second number
// in mode 2 and their first otherwise. For streams plain, morph, plain the numbers are 0, 1 and 2,
// 3: mode 0 fills 0 and 3, mode 1 fills 1, mode 2 fills 2. A missing or uncached buffer ends the
// call with earlier streams already bound.
bool VX5Shader::BindVertexStreams(const VX5CachedVertexStreamList& records, uint32_t mode)
{
    uint32_t number = 0;
    for (const auto& stream : m_streams)
    {
        const bool taken = mode == 0 ? !stream->IsMorph() : stream->IsMorph();
        if (taken)
        {
            const VX5CachedVertexStream* record = VX5FindCachedStream(records, *stream);
            VX5VBResource* buffer = record != nullptr ? record->GetVertexBuffer() : nullptr;
            if (buffer == nullptr || !buffer->IsCached() ||
                !buffer->SetStreamSource(mode == 2 ? number + 1 : number, stream->GetStride()))
                return false;
        }
        // Counted for streams that are not taken too, to stay in step with the numbers given out
        // by CreateVertexDeclaration.
        number += stream->IsMorph() ? 2 : 1;
    }
    return true;
}

bool VX5Shader::UsesVertexShader() const
{
    for (const auto& pass : m_passes)
    {
        if ((pass->GetFlags() & VX5ShaderPass::FlagVertexShader) != 0)
            return true;
    }
    return false;
}

// Looks at the passes' vertex constants only, and compares with exact letter case, unlike the
// keyword lookups.
bool VX5Shader::UsesName(const std::string& name) const
{
    for (const auto& pass : m_passes)
    {
        for (const VX5ShaderConstant& constant : pass->GetVertexConstants())
        {
            if (constant.name == name)
                return true;
        }
    }
    return false;
}

void VX5Shader::ReleasePasses()
{
    if (m_manager != nullptr)
    {
        for (const auto& pass : m_passes)
        {
            // The manager holds a plain pointer to the last pass, which would dangle once the
            // passes are destroyed below.
            if (m_manager->GetLastPass() == pass.get())
                m_manager->SetLastPass(nullptr);
        }
    }
    m_passes.clear();
    // Makes the next SelectMethod read the file again; the streams and declaration stay until
    // then.
    m_loaded = false;
}

// The declaration describes exactly these streams, so both go together; CreateVertexDeclaration
// then answers false until LoadMethod has filled the streams again.
void VX5Shader::ReleaseVertexDeclaration()
{
    m_declaration.reset();
    m_streams.clear();
}
