// VX5ShaderManager: loading and reloading shaders by file name, and the parameter declarations of shader
// files (reading them, pushing their values into the registry, their textures).
#include "vx5/3d/VX5ShaderManager.h"

#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderEntries.h"
#include "vx5/3d/VX5ShaderFloatParam.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5SerializerMessages.h"
#include "vx5/types/VX5ValueKinds.h"

#include <array>
#include <optional>
#include <set>

namespace
{
// The file-name part of a path: what follows its last '/', '\' or ':'.
std::wstring FileNamePart(const std::wstring& path)
{
    // A path with no separator is already a bare name, and one that ends in a separator gives an
    // empty string, which LoadShader treats as no name.
    const size_t separator = path.find_last_of(L"/\\:");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The English text of a declaration error, for when the engine table has none: a shader refused
// before the strings are loaded must still raise the engine's own exception.
const wchar_t* FallbackText(VX5EngineStrings::Index index)
{
    switch (index)
    {
    case VX5EngineStrings::NoFileTextureParam:
        return L"The shader texture parameter %NAME% names no texture file.";
    case VX5EngineStrings::UnnamedMatrixParam:
        return L"A shader matrix parameter has no name.";
    case VX5EngineStrings::UnnamedTextureParam:
        return L"A shader texture parameter has no name.";
    default:
        return L"";
    }
}

// The caller passes its own file and line, so the exception carries the place of the check and not
// this helper. Without a name, a %NAME% mark in the text is left as it stands.
[[noreturn]] void ThrowEngineString(VX5EngineStrings::Index index, const char* file, int32_t line,
                                    const std::wstring& name = std::wstring())
{
    std::wstring text = VX5SerializerMessageText(index, FallbackText(index));
    if (!name.empty())
        VX5StringReplaceAll(text, L"%NAME%", name);
    throw VX5Exception(text, file, line);
}
} // namespace

// Answers a shader the manager keeps owning, either one already in the list or a new one. An empty
// name or a path without a file-name part gives null, while a file that cannot be found throws.
VX5Shader* VX5ShaderManager::LoadShader(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    const std::wstring wideName = VX5ToWide(fileName);
    const std::wstring name = FileNamePart(wideName);
    if (name.empty())
        return nullptr;
    // Directories and letter case are ignored here, so "a\Glow.fx" and "b\glow.fx" share one
    // shader, the one loaded first.
    for (const auto& shader : m_shaders)
    {
        if (IsEqualNoCase(FileNamePart(VX5ToWide(shader->GetPath())), name))
            return shader.get();
    }

    VX5FileManager* files = m_application != nullptr ? m_application->GetFileManager() : nullptr;
    // The caller's directory is dropped: the shader directory is tried first, whatever path was
    // asked for.
    VX5FileReference reference(m_shaderDirectory + L"\\" + name);
    bool found = files != nullptr && files->FindFile(reference, true);
    if (!found && files != nullptr)
    {
        std::set<VX5FileReference> everywhere;
        files->List(name, std::wstring(), true, everywhere);
        if (!everywhere.empty())
        {
            // With several matches the set's ordering decides, not the order in which the files
            // were found.
            reference = *everywhere.begin();
            found = true;
        }
    }
    if (!found)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Shader file not found: %s", name.c_str()));

    auto shader = std::make_unique<VX5Shader>();
    // Setup runs before the shader joins the list, so if it throws, the shader is freed and the
    // list stays as it was; its id stays used up.
    shader->Setup(this, ++m_lastShaderId, reference);
    m_shaders.push_back(std::move(shader));
    return m_shaders.back().get();
}

// Strips each shader of its passes, vertex declaration and declared parameters but keeps the
// shader objects in the list, so pointers handed out by LoadShader stay valid.
void VX5ShaderManager::ReloadShaders()
{
    for (const auto& shader : m_shaders)
    {
        shader->ReleasePasses();
        shader->ReleaseVertexDeclaration();
        DeleteParams(shader->GetParams());
    }
    // The remembered pass may be one of those just released, so it must not be used or compared
    // against again.
    m_lastPass = nullptr;
}

// Pushes declared values into the registry in list order. Two declarations of the same name and
// type link to the same registry parameter, so the later one's value stands.
void VX5ShaderManager::SetParams(VX5ShaderParamList& declarations)
{
    // The scope starts at the first declaration that needs linking and then lasts to the end of
    // the call, so a call whose declarations are all linked already is not profiled.
    std::optional<VX5ProfilerScope> profile;
    for (size_t k = 0; k < declarations.GetCount(); ++k)
    {
        VX5ShaderParam* declaration = declarations.GetAt(k);
        if (declaration->GetLinked() == nullptr)
        {
            if (!profile)
                profile.emplace("VX5ShaderManager::SetParams", __LINE__);
            VX5ShaderParam* found = m_params.Find(declaration->GetName());
            if (found == nullptr)
                found = RegisterParam(declaration->GetName(), declaration->GetType());
            // The casts below go by the declaration's type and rely on this match. On a mismatch
            // the declaration stays unlinked, its value is not pushed, and the look-up by name
            // runs again on the next call.
            if (found->GetType() == declaration->GetType())
                declaration->SetLinked(found);
        }
        VX5ShaderParam* linked = declaration->GetLinked();
        if (linked == nullptr)
            continue;
        // SetShaderConstantFromTable compares this count to decide on an upload, and
        // VX5ShaderMatrixParam::AccessValue does not raise it. It is raised even when the new
        // value equals the old one.
        linked->RaiseChangeCount();
        switch (declaration->GetType())
        {
        case VX5ShaderParamType::Float:
            static_cast<VX5ShaderFloatParam*>(linked)->AccessValue() =
                static_cast<VX5ShaderFloatParam*>(declaration)->GetValue();
            break;
        case VX5ShaderParamType::Vector:
            static_cast<VX5ShaderVectorParam*>(linked)->AccessValue() =
                static_cast<VX5ShaderVectorParam*>(declaration)->GetValue();
            break;
        case VX5ShaderParamType::Matrix:
            static_cast<VX5ShaderMatrixParam*>(linked)->AccessValue() =
                static_cast<VX5ShaderMatrixParam*>(declaration)->GetValue();
            break;
        case VX5ShaderParamType::Texture:
        {
            auto* texture = static_cast<VX5ShaderTextureParam*>(declaration);
            // The result is not needed: a declaration that still has no texture passes null on to
            // the registry parameter.
            LoadDeclarationTexture(*texture);
            static_cast<VX5ShaderTextureParam*>(linked)->SetTexture(texture->GetTexture());
            if (texture->GetTexture() != nullptr)
                texture->GetTexture()->Cache();
            break;
        }
        }
    }
}

// Loads only while the declaration holds no texture, so a new file name takes effect once the old
// texture is dropped, as LoadParams does. The answer tells whether a texture is held now, not
// whether this call loaded it.
bool VX5ShaderManager::LoadDeclarationTexture(VX5ShaderTextureParam& declaration)
{
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    if (declaration.GetTexture() == nullptr && resources != nullptr && !declaration.GetFileName().empty())
        declaration.AdoptTexture(resources->GetTexture(declaration.GetFileName(), 0));
    return declaration.GetTexture() != nullptr;
}

// Stops at the first texture that cannot be cached and leaves the ones after it untouched. A list
// without texture parameters answers true.
bool VX5ShaderManager::CacheParamTextures(VX5ShaderParamList& declarations)
{
    for (size_t k = 0; k < declarations.GetCount(); ++k)
    {
        auto* texture = dynamic_cast<VX5ShaderTextureParam*>(declarations.GetAt(k));
        if (texture == nullptr)
            continue;
        if (texture->CacheTexture(m_application) == nullptr)
            return false;
    }
    return true;
}

// A declaration emptied here is loaded again from its file name when SetParams next reaches it.
void VX5ShaderManager::ReleaseParamTextures(VX5ShaderParamList& declarations)
{
    for (size_t k = 0; k < declarations.GetCount(); ++k)
    {
        if (auto* texture = dynamic_cast<VX5ShaderTextureParam*>(declarations.GetAt(k)))
            texture->SetTexture(nullptr);
    }
}

// Reads the entries kind by kind, so floats are handled before textures whatever their order in
// the file. A matrix or texture entry that throws leaves the parameters read before it in the
// list.
void VX5ShaderManager::LoadParams(VX5ConfigNode& node, VX5ShaderParamList& list)
{
    VX5ForEachEntry(node, "floatparam",
                    [&](VX5ConfigNode&)
                    {
                        std::string name;
                        float value = 0.0f;
                        // An entry that does not scan as a name and a number is skipped silently,
                        // whereas a matrix or texture entry without a name throws.
                        if (VX5ScanWholeEntry(node, "%s %f", &name, &value))
                        {
                            if (auto* param = static_cast<VX5ShaderFloatParam*>(
                                    RegisterParam(name, VX5ShaderParamType::Float, list)))
                                param->AccessValue() = value;
                        }
                    });
    VX5ForEachEntry(node, "vectorparam",
                    [&](VX5ConfigNode&)
                    {
                        std::string name;
                        float v[4] = {};
                        if (VX5ScanWholeEntry(node, "%s %f %f %f %f", &name, &v[0], &v[1], &v[2], &v[3]))
                        {
                            if (auto* param = static_cast<VX5ShaderVectorParam*>(
                                    RegisterParam(name, VX5ShaderParamType::Vector, list)))
                                std::copy(v, v + 4, param->AccessValue().begin());
                        }
                    });
    VX5ForEachEntry(node, "matrixparam",
                    [&](VX5ConfigNode& entry)
                    {
                        std::string name;
                        if (!VX5ReadEntryWord(entry, "name", name) || name.empty())
                            ThrowEngineString(VX5EngineStrings::UnnamedMatrixParam, __FILE__, __LINE__);
                        // Elements the entry leaves out stay zero; there is no identity default.
                        std::array<float, 16> values{};
                        for (uint32_t row = 0; row < 4; ++row)
                        {
                            for (uint32_t column = 0; column < 4; ++column)
                            {
                                // The x number is the row and the y number the column: "x1y2"
                                // fills values[1 * 4 + 2], which is values[6], in the row-by-row
                                // layout of the matrix parameter.
                                const std::string element = VX5FormatString("x%uy%u", row, column);
                                if (entry.FirstChild(element))
                                    entry.ReadChildFloats(&values[row * 4 + column], 1);
                            }
                        }
                        if (auto* param = static_cast<VX5ShaderMatrixParam*>(
                                RegisterParam(name, VX5ShaderParamType::Matrix, list)))
                            param->AccessValue() = values;
                    });
    VX5ForEachEntry(
        node, "textureparam",
        [&](VX5ConfigNode& entry)
        {
            std::string name;
            std::string file;
            // Two notations are accepted: a string list gives the name first and the file second
            // by position, and other entries name them in "name" and "texfile".
            if (VX5StringEqualsNoCase(entry.GetAttribute("type"), "stringlist"))
            {
                entry.ReadValueAt(0, &name, VX5ValueKindString, 0);
                entry.ReadValueAt(1, &file, VX5ValueKindString, 0);
            }
            else
            {
                VX5ReadEntryWord(entry, "name", name);
                VX5ReadEntryWord(entry, "texfile", file);
            }
            if (name.empty())
                ThrowEngineString(VX5EngineStrings::UnnamedTextureParam, __FILE__, __LINE__);
            // Checked after the name, so that the message can say which parameter lacks its file.
            if (file.empty())
                ThrowEngineString(VX5EngineStrings::NoFileTextureParam, __FILE__, __LINE__, VX5ToWide(name));
            auto* param =
                static_cast<VX5ShaderTextureParam*>(RegisterParam(name, VX5ShaderParamType::Texture, list));
            // A texture whose file changed gives its device object back, and the declaration lets
            // go of it so that the new file is the one loaded.
            if (param->GetTexture() != nullptr && param->GetFileName() != file)
            {
                // Flush has to come first, while the declaration still leads to the old texture.
                param->GetTexture()->Flush();
                param->SetTexture(nullptr);
            }
            // Stored after the comparison above, which needs the previous file name. The texture
            // itself is loaded later, by LoadDeclarationTexture or CacheParamTextures.
            param->SetFileName(file);
        });
}
