// VX5EntityGUISceneType: reading the scene keys and the element records.
#include "vx5/GUI/VX5EntityGUISceneType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/types/VX5Expression.h"

#include <algorithm>

namespace
{
// Turns a scene's definition node into the data a scene is built from: input flags, cursor
// settings, closing button names and element records whose expressions are stored unevaluated. The
// constructor reads the single keys first, then walks the repeated element nodes and hands each to
// ReadElement, which fills a record and inserts it by depth. Each key is looked up by selecting a
// child and then reading that selected child, so a missing key leaves the member's default.
void ReadText(VX5ConfigNode& node, const char* key, std::string& out)
{
    if (node.FirstChild(key))
        node.ReadChildString(out);
}

// Only ever adds the flag: a missing key, a failed read or a false value leaves the bits as they
// were.
void ReadFlag(VX5ConfigNode& node, const char* key, uint32_t flag, uint32_t& flags)
{
    bool on = false;
    if (node.FirstChild(key) && node.ReadChildBool(on) && on)
        flags |= flag;
}
} // namespace

VX5EntityGUISceneType::VX5EntityGUISceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIWindowType(application, node)
{
    // Plain() passes no node; such a type keeps the member defaults and has no elements.
    if (node == nullptr)
        return;
    ReadFlag(*node, "usemouse", UseMouse, m_inputFlags);
    ReadFlag(*node, "usekeys", UseKeys, m_inputFlags);
    if (node->FirstChild("cursorent"))
        node->ReadClassAndType(m_cursorEntity);
    if (node->FirstChild("cursoroffset"))
    {
        float offset[2] = {0.0f, 0.0f};
        node->ReadChildFloats(offset, 2);
        m_cursorOffset = VX5Vector(offset[0], offset[1]);
    }
    ReadText(*node, "okbutton", m_okButton);
    ReadText(*node, "cancelbutton", m_cancelButton);
    ReadText(*node, "yesbutton", m_yesButton);
    ReadText(*node, "nobutton", m_noButton);
    if (node->FirstChild("tangible"))
        node->ReadChildBool(m_tangible);
    // The lookups above moved the node's current child, so the walk has to start again from the
    // beginning.
    node->Rewind();
    while (node->NextChild("guielement"))
        ReadElement(*node->CurrentChild());
}

VX5EntityGUISceneType::~VX5EntityGUISceneType() = default;

void VX5EntityGUISceneType::ReadElement(VX5ConfigNode& element)
{
    if (!element.FirstChild("ent"))
        return;
    auto record = std::make_unique<ElementRecord>();
    element.ReadClassAndType(record->spec);
    // Same order as the expressions of "pos" and the names in singles, since both loops below
    // index by it.
    std::unique_ptr<VX5ExpressionNode>* components[4] = {&record->x, &record->y, &record->width, &record->height};
    if (element.FirstChild("pos"))
    {
        std::unique_ptr<VX5ExpressionNode> chains[4];
        element.ReadOwnedExpressions(chains, 4);
        for (int i = 0; i < 4; ++i)
            *components[i] = std::move(chains[i]);
    }
    const char* singles[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i)
        if (*components[i] == nullptr && element.FirstChild(singles[i]))
            element.ReadOwnedExpressions(components[i], 1);
    // Only the extents get a default expression; x and y may stay null, so whoever evaluates a
    // record must check them.
    if (record->width == nullptr)
        record->width = std::make_unique<VX5ExpressionConst>(1.0f);
    if (record->height == nullptr)
        record->height = std::make_unique<VX5ExpressionConst>(1.0f);
    if (element.FirstChild("name"))
        element.ReadChildString(record->name);
    if (element.FirstChild("depth"))
        element.ReadChildFloats(&record->depth, 1);
    // Finds the first record of strictly smaller depth: with 5, 3, 3, 1 a new 3 goes in front of
    // the 1, behind its equals.
    const float depth = record->depth;
    const auto position = std::find_if(m_elements.begin(), m_elements.end(),
                                       [depth](const std::unique_ptr<ElementRecord>& other) { return other->depth < depth; });
    // The vector moves only the owning pointers, so a record's address stays valid for scenes that
    // keep it.
    m_elements.insert(position, std::move(record));
}

const VX5EntityGUISceneType::ElementRecord* VX5EntityGUISceneType::FindElementDefinition(const std::string& name) const
{
    // The list is sorted by depth, so of several records with one name the one of greatest depth
    // is found.
    for (const std::unique_ptr<ElementRecord>& record : m_elements)
        if (record->name == name)
            return record.get();
    return nullptr;
}

VX5EntityBase* VX5EntityGUISceneType::CreateEntity()
{
    return new VX5EntityGUIScene(this);
}

bool VX5EntityGUISceneType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIWindowType::IsKindOf(classId);
}

VX5EntityGUISceneType& VX5EntityGUISceneType::Plain()
{
    static VX5EntityGUISceneType type(nullptr, nullptr);
    return type;
}
