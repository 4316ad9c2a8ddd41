// VX5FontManager: reading the font registry, finding families and sized fonts, reading font
// descriptions.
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

// False when the child is missing or yields no number, which lets callers keep their defaults.
bool ReadFloat(VX5ConfigNode& node, const char* name, float& out)
{
    return node.FirstChild(name) != 0 && node.ReadChildFloats(&out, 1) != 0;
}

// A registry entry that should hold keys but is a bare value ("<family>Body</family>").
bool IsBareValue(const VX5ConfigNode& node)
{
    const void* value = nullptr;
    // An entry with neither children nor a value is not bare. It passes this test, and an empty
    // family is then reported for its missing name.
    return !node.HasChildren() && node.GetRawValue(&value) != 0;
}

// The comparison is exact, so the caller lower-cases the style first. The family name serves only
// the error message.
VX5FontFamily::Style StyleNamed(const std::string& style, const std::string& family)
{
    for (uint32_t index = 0; index < VX5FontFamily::StyleCount; ++index)
    {
        const auto candidate = static_cast<VX5FontFamily::Style>(index);
        if (style == VX5FontFamily::StyleName(candidate))
            return candidate;
    }
    VX5_THROW(VX5FontManagerException, "'" + style + "' is not a valid style name for font family '" + family + "'");
}
} // namespace

void VX5FontManager::LoadRegistry(const std::wstring& path)
{
    VX5FileManager* files = m_owner != nullptr ? m_owner->GetFileManager() : nullptr;
    // A missing owner or file manager ends in the same null file, and so in the same error, as a
    // file that does not open.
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
        VX5ConfigNode* family = root.CurrentChild();
        if (family == nullptr || IsBareValue(*family))
            VX5_THROW(VX5FontManagerException, "Invalid data for font family in font registry");
        std::string name;
        if (!ReadText(*family, "name", name))
            VX5_THROW(VX5FontManagerException, "Found a family with no name in the font registry");
        name = Lowered(name);
        // ReadText has moved the node's current child to "name". Rewinding starts the walk over,
        // so faces written ahead of the name are read too.
        family->Rewind();
        // The family record is made by ReadFace, so a family without a "face" entry never enters
        // m_families.
        while (family->NextChild("face") != 0)
            ReadFace(*family->CurrentChild(), name);
    }
}

VX5FontFace& VX5FontManager::FaceFor(const std::string& specification)
{
    // The key is the whole specification: "a.ttc?0" and "a.ttc?1" are two records, each with its
    // own copy of the file's bytes. The lookup inserts an empty slot for a new key, which is
    // filled at once.
    std::unique_ptr<VX5FontFace>& face = m_faces[specification];
    if (face == nullptr)
        face = std::make_unique<VX5FontFace>(m_owner);
    // When Load raises, the record stays in the map unloaded. The next mention of the same
    // specification finds it here and tries again.
    if (!face->IsLoaded())
        face->Load(specification);
    return *face;
}

// Expects the family name already lower-cased, since it becomes the key in m_families.
void VX5FontManager::ReadFace(VX5ConfigNode& face, const std::string& name)
{
    std::string style;
    if (!ReadText(face, "style", style))
        VX5_THROW(VX5FontManagerException, "Style name missing from " + name + " face");
    style = Lowered(style);
    std::string file;
    if (!ReadText(face, "file", file))
        VX5_THROW(VX5FontManagerException, "File name missing from " + style + " " + name + " face");
    // The face is opened before the family is looked up, so a file that fails to load adds no
    // family. Lower-casing makes specifications that differ only in case share one record.
    VX5FontFace& record = FaceFor(Lowered(file));
    std::unique_ptr<VX5FontFamily>& family = m_families[name];
    if (family == nullptr)
        family = std::make_unique<VX5FontFamily>(name);

    VX5FontVariant& variant = family->GetVariant(StyleNamed(style, name));
    // The variant keeps a bare pointer. It stays good because m_faces holds each record through a
    // unique_ptr, so later insertions do not move it.
    variant.SetFace(&record);
    float embolden = 0.0f;
    if (ReadFloat(face, "embolden", embolden))
        variant.SetEmbolden(embolden);
    if (face.FirstChild("transform") != 0)
    {
        VX5ConfigNode* transform = face.CurrentChild();
        if (transform == nullptr || IsBareValue(*transform))
            VX5_THROW(VX5FontManagerException,
                      "Invalid data for transformation matrix of " + style + " " + name + " face");
        VX5FontVariant::Matrix& matrix = variant.GetTransform();
        // Paired by position with Names below; both lists must keep the same order.
        int32_t* const members[4] = {&matrix.xx, &matrix.xy, &matrix.yx, &matrix.yy};
        static const char* const Names[4] = {"xx", "xy", "yx", "yy"};
        for (size_t k = 0; k < 4; ++k)
        {
            float value = 0.0f;
            // Converts to 16.16 fixed point, dropping the remainder: 0.2 × 65536 = 13107.2 is
            // stored as 13107, and -0.5 as -32768. A missing key leaves its member as it was.
            if (ReadFloat(*transform, Names[k], value))
                *members[k] = static_cast<int32_t>(std::trunc(static_cast<double>(value) * 65536.0));
        }
    }
}

VX5FontFamily* VX5FontManager::FindFamily(const std::string& name) const
{
    // Keys were lower-cased when the registry was read, so the name must go through the same
    // function to match.
    const auto found = m_families.find(Lowered(name));
    return found == m_families.end() ? nullptr : found->second.get();
}

VX5FontFamily& VX5FontManager::GetFamily(const std::string& name)
{
    VX5FontFamily* family = FindFamily(name);
    if (family == nullptr)
        VX5_THROW(VX5FontManagerException, "Couldn't find font family: " + name);
    return *family;
}

// Needs no manager object: the family pointer in the description leads to the variant, which owns
// the sized fonts.
VX5SizedFont& VX5FontManager::GetSizedFont(const VX5FontDesc& description)
{
    if (description.family == nullptr)
        VX5_THROW(VX5FontManagerException, "Font description names no family");
    VX5FontFamily& family = *description.family;
    VX5FontVariant* variant = &family.GetVariant(VX5FontFamily::StyleOf(description.bold, description.italic));
    // The fallback goes straight to regular: bold italic without a face does not try bold or
    // italic. The sized font is then made and kept by the regular variant, so both requests share
    // one object.
    if (variant->GetFace() == nullptr || !variant->GetFace()->IsLoaded())
        variant = &family.GetVariant(VX5FontFamily::Regular);
    if (variant->GetFace() == nullptr || !variant->GetFace()->IsLoaded())
        VX5_THROW(VX5FontManagerException, "Font family '" + family.GetName() + "' has no face");
    return variant->GetSizedFont(description.GetPixelSize());
}

VX5FontDesc VX5FontManager::ReadFontDescription(VX5App* application, VX5ConfigNode& node)
{
    VX5FontDesc description;
    std::string text;
    // Without the key the family stays null, which is reported only when GetSizedFont is called.
    // With it, the registry must already be loaded or GetFamily raises.
    if (ReadText(node, "family", text))
        description.family = &application->GetFontManager().GetFamily(text);
    ReadFloat(node, "size", description.sizeFactor);
    if (node.FirstChild("emheight") != 0)
        node.ReadChildInts(&description.emHeight, 1);
    // The second name is tried only when there is no "colour" child, so "colour" wins when both
    // are present.
    if (ReadText(node, "colour", text) || ReadText(node, "color", text))
        description.colours.Parse(text);
    static const char* const Flags[4] = {"bold", "italic", "underline", "strikethrough"};
    // Matched by index with Flags; a new flag needs an entry in both arrays and a larger loop
    // bound.
    bool* const values[4] = {&description.bold, &description.italic, &description.underline,
                             &description.strikethrough};
    for (size_t k = 0; k < 4; ++k)
        if (node.FirstChild(Flags[k]) != 0)
            node.ReadChildBool(*values[k]);
    return description;
}
