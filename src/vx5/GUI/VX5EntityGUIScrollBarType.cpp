// VX5EntityGUIScrollBarType: the frame and button keys and the class id test.
#include "vx5/GUI/VX5EntityGUIScrollBarType.h"

#include "vx5/Entities/VX5ConfigNode.h"

// Collects the entity specifications for a scroll bar's parts while the type is constructed, after
// the base has read its own keys. A null node or an absent key leaves the specification as default
// constructed.
VX5EntityGUIScrollBarType::VX5EntityGUIScrollBarType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
    if (node == nullptr)
        return;
    // The order fixes the index of both arrays: state 3 reads "troughpressedlit" and
    // "thumbpressedlit".
    static constexpr const char* StateNames[StateCount] = {"normal", "pressed", "lit", "pressedlit", "disabled"};
    for (size_t state = 0; state < StateCount; ++state)
    {
        ReadSpec(*node, "trough" + std::string(StateNames[state]), m_trough[state]);
        ReadSpec(*node, "thumb" + std::string(StateNames[state]), m_thumb[state]);
    }
    ReadSpec(*node, "advance", m_advance);
    ReadSpec(*node, "recede", m_recede);
}

void VX5EntityGUIScrollBarType::ReadSpec(VX5ConfigNode& node, const std::string& key, VX5EntitySpec& spec)
{
    // FirstChild selects the child that ReadClassAndType then reads, so the test must come first.
    if (node.FirstChild(key))
        node.ReadClassAndType(spec);
}

bool VX5EntityGUIScrollBarType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}
