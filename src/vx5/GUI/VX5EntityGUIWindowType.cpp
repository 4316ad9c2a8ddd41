// VX5EntityGUIWindowType: reading the window keys, its windows and its class id test.
#include "vx5/GUI/VX5EntityGUIWindowType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
// Moves two chains into a pair.
void SetPair(VX5ExpressionPair& pair, std::unique_ptr<VX5ExpressionNode>* chains)
{
    // Ownership of both chains moves to the pair. A null chain is handed over as well, so a
    // definition that supplies a single size expression replaces both defaults, and the absent
    // half no longer stands for the parent's extent.
    pair.SetFirst(chains[0].release());
    pair.SetSecond(chains[1].release());
}

// Leaves out untouched when the key is absent, so members keep their defaults; the result tells an
// absent key from one that was read as false.
bool ReadBool(VX5ConfigNode& node, const char* key, bool& out)
{
    return node.FirstChild(key) != 0 && node.ReadChildBool(out) != 0;
}
} // namespace

VX5EntityGUIWindowType::VX5EntityGUIWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    // Constants need neither the expression manager nor a parent to evaluate, which suits windows
    // made by code.
    if (node == nullptr)
    {
        m_size.SetFirst(new VX5ExpressionConst(1.0f));
        m_size.SetSecond(new VX5ExpressionConst(1.0f));
        m_position.SetFirst(new VX5ExpressionConst(0.0f));
        m_position.SetSecond(new VX5ExpressionConst(0.0f));
        return;
    }
    // The defaults go in before ReadDefinition, which replaces a pair only when its key is
    // present. Without an expression manager Compile gives null here, and the size then counts as
    // missing.
    m_size.SetFirst(Compile("parent.width"));
    m_size.SetSecond(Compile("parent.height"));
    m_position.SetFirst(new VX5ExpressionConst(0.0f));
    m_position.SetSecond(new VX5ExpressionConst(0.0f));
    ReadDefinition(*node);
}

// Defined here because the header only forward-declares VX5ExpressionNode, and destroying the
// unique_ptr members of the keys needs the complete type.
VX5EntityGUIWindowType::~VX5EntityGUIWindowType() = default;

void VX5EntityGUIWindowType::ReadDefinition(VX5ConfigNode& node)
{
    if (node.FirstChild("name"))
        node.ReadChildString(m_name);
    // Shared by both reads: SetPair releases the two chains, so they are null again before "pos"
    // is read and nothing of the size carries over.
    std::unique_ptr<VX5ExpressionNode> chains[2];
    if (node.FirstChild("size"))
    {
        node.ReadOwnedExpressions(chains, 2);
        SetPair(m_size, chains);
    }
    if (node.FirstChild("pos"))
    {
        node.ReadOwnedExpressions(chains, 2);
        SetPair(m_position, chains);
    }
    ReadBool(node, "disabled", m_disabled);
    ReadBool(node, "bottommost", m_bottommost);
    ReadBool(node, "autodestruct", m_autoDestruct);
    // Three outcomes come from one key: the result of ReadBool, not the value, decides whether the
    // play mode leaves Inherit.
    bool autoPlay = false;
    if (ReadBool(node, "autoplay", autoPlay))
        m_playMode = autoPlay ? PlayMode::Playing : PlayMode::Stopped;
    ReadBool(node, "loop", m_loop);
    ReadScalarKeys(node, "keyframealpha", m_alphaKeys);
    ReadVectorKeys(node, "keyframepos", m_positionKeys);
    ReadVectorKeys(node, "keyframesize", m_sizeKeys);
    ReadScheduledScripts(node);
}

void VX5EntityGUIWindowType::ReadScalarKeys(VX5ConfigNode& node, const char* key, std::vector<ScalarKey>& keys)
{
    // Starts the scan at the first child again, since the earlier lookups work on the same node's
    // current child.
    node.Rewind();
    while (node.NextChild(key))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        ScalarKey record;
        if (entry.FirstChild("time"))
            entry.ReadOwnedExpressions(&record.time, 1);
        if (entry.FirstChild("val"))
            entry.ReadOwnedExpressions(&record.value, 1);
        // A key lacking "time" or "val" is kept with a null expression; a null time later counts
        // as 0. Keys stay in definition order, because their times are expressions and can't be
        // sorted until a window evaluates them.
        keys.push_back(std::move(record));
    }
}

void VX5EntityGUIWindowType::ReadVectorKeys(VX5ConfigNode& node, const char* key, std::vector<VectorKey>& keys)
{
    node.Rewind();
    while (node.NextChild(key))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        VectorKey record;
        if (entry.FirstChild("time"))
            entry.ReadOwnedExpressions(&record.time, 1);
        if (entry.FirstChild("val"))
        {
            // Declared inside the loop so that each key starts from null chains.
            std::unique_ptr<VX5ExpressionNode> chains[2];
            entry.ReadOwnedExpressions(chains, 2);
            SetPair(record.value, chains);
        }
        keys.push_back(std::move(record));
    }
}

void VX5EntityGUIWindowType::ReadScheduledScripts(VX5ConfigNode& node)
{
    node.Rewind();
    while (node.NextChild("scheduledscript"))
    {
        const VX5ConfigNode& entry = *node.CurrentChild();
        ScheduledScript record;
        // The time is an attribute here, not a child block as in the keyframes. The record takes
        // ownership of the compiled chain, and an empty text leaves it null.
        record.time.reset(Compile(entry.GetAttribute("time")));
        std::string text;
        entry.ReadValue(&text, VX5ValueKindString, sizeof(std::string), 1);
        std::wstring script;
        VX5DecodeUTF8(text, script);
        record.script = std::move(script);
        m_scripts.push_back(std::move(record));
    }
}

VX5ExpressionNode* VX5EntityGUIWindowType::Compile(const std::string& text) const
{
    // The caller owns the result. Null comes back without an application, without a manager or for
    // empty text, so callers must accept a missing expression.
    VX5ExpressionManager* expressions =
        GetApplication() != nullptr ? GetApplication()->GetExpressionManager() : nullptr;
    return expressions != nullptr && !text.empty() ? expressions->Parse(text) : nullptr;
}

VX5EntityBase* VX5EntityGUIWindowType::CreateEntity()
{
    return new VX5EntityGUIWindow(this);
}

bool VX5EntityGUIWindowType::IsKindOf(uint32_t classId) const
{
    // Falling back to the base class lets a search by a more general class id match this type too.
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
