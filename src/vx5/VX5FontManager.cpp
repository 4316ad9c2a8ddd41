// VX5FontManager: reading the font registry.
#include "vx5/VX5FontManager.h"

#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"

#include <cmath>

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;

std::string Lowered(std::string text)
{
    return VX5StringToLower(text);
}

// The value of the node's child of that name as text; false when it has none.
bool ReadText(VX5ConfigNode& node, const char* name, std::string& out)
{
    if (node.FirstChild(name) == 0)
        return false;
    node.ReadChildString(out);
    return true;
}

bool ReadFloat(VX5ConfigNode& node, const char* name, float& out)
{
    return node.FirstChild(name) != 0 && node.ReadChildFloats(&out, 1) != 0;
}

void ReadFace(VX5ConfigNode& face, const std::string& family, VX5FontManager::Family& record)
{
    std::string style;
    if (!ReadText(face, "style", style))
        VX5_THROW(VX5FontManagerException, "Style name missing from " + family + " face");
    style = Lowered(style);
    std::string file;
    if (!ReadText(face, "file", file))
        VX5_THROW(VX5FontManagerException, "File name missing from " + style + " " + family + " face");

    static const char* const Styles[VX5FontManager::StyleCount] = {"regular", "bold", "italic", "bolditalic"};
    uint32_t index = 0;
    while (index < VX5FontManager::StyleCount && style != Styles[index])
        ++index;
    if (index == VX5FontManager::StyleCount)
        VX5_THROW(VX5FontManagerException,
                  "'" + style + "' is not a valid style name for font family '" + family + "'");

    VX5FontManager::Variant& variant = record.variants[index];
    variant.faceFile = Lowered(file);
    ReadFloat(face, "embolden", variant.embolden);
    if (face.FirstChild("transform") != 0)
    {
        VX5ConfigNode* transform = face.CurrentChild();
        static const char* const Members[4] = {"xx", "xy", "yx", "yy"};
        for (size_t k = 0; k < 4; ++k)
        {
            float value = 0.0f;
            if (ReadFloat(*transform, Members[k], value))
                variant.transform[k] = static_cast<int32_t>(std::trunc(static_cast<double>(value) * 65536.0));
        }
    }
}
} // namespace

void VX5FontManager::LoadRegistry(const std::wstring& path)
{
    VX5FileManager* files = m_owner != nullptr ? m_owner->GetFileManager() : nullptr;
    VX5ConfigFilePtr file(files != nullptr ? files->LoadFile(VX5FileReference(path), ReadFlags) : nullptr);
    if (file == nullptr)
        VX5_THROW(VX5FontManagerException, "Couldn't open font registry file");
    VX5ConfigNode root(m_owner, "fontregistry");
    const uint32_t loaded = root.Load(file.get(), "fontregistry", VX5ConfigNode::LoadAcceptLegacy);
    file.reset();
    if (loaded == 0)
        VX5_THROW(VX5FontManagerException, "Font registry file does not contain root node 'fontregistry'");

    root.Rewind();
    while (root.NextChild("family") != 0)
    {
        VX5ConfigNode& family = *root.CurrentChild();
        std::string name;
        if (!ReadText(family, "name", name))
            VX5_THROW(VX5FontManagerException, "Found a family with no name in the font registry");
        name = Lowered(name);
        Family& record = m_families[name];
        family.Rewind();
        while (family.NextChild("face") != 0)
            ReadFace(*family.CurrentChild(), name, record);
    }
}

const VX5FontManager::Family* VX5FontManager::FindFamily(const std::string& name) const
{
    const auto found = m_families.find(Lowered(name));
    return found == m_families.end() ? nullptr : &found->second;
}
