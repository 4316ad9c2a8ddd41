// RMEntityCargoPileType: reading a pile definition and making the piles.
#include "game/objects/RMEntityCargoPileType.h"

#include "game/objects/RMEntityCargoPile.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <new>
#include <string>

// Reads a pile definition into the type's fields and makes piles from that type. The base class is
// built first, then Read takes the keys one after the other; an error raised there leaves the
// constructor, so no half-read type remains.
RMEntityCargoPileType::RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node != nullptr)
        Read(*node);
}

void RMEntityCargoPileType::Read(VX5ConfigNode& node)
{
    // FirstChild also selects the child that the following read takes, as the read itself names no
    // key. The two calls must stay together, here and for the keys below.
    if (node.FirstChild("tonsperitem") != 0)
        node.ReadChildFloats(&m_tonsPerItem, 1);
    if (node.FirstChild("lossperday") != 0)
        node.ReadChildFloats(&m_lossPerDay, 1);
    if (node.FirstChild("autodestruct") != 0)
        node.ReadChildBool(m_autoDestruct);
    if (node.FirstChild("drawshadowvolume") != 0)
        node.ReadChildBool(m_drawShadowVolume);
    std::string text;
    if (node.FirstChild("article") != 0)
    {
        node.ReadChildString(text);
        m_article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex(text);
    }
    if (node.FirstChild("portraitslot") != 0)
        node.ReadChildInts(&m_portraitSlot, 1);
    if (node.FirstChild("meshent") != 0)
        node.ReadClassAndType(m_meshEntity);
    if (node.FirstChild("cargotype") != 0)
    {
        // The string may still hold the article's name from above, which must not be taken for a
        // cargo type.
        text.clear();
        node.ReadChildString(text);
        if (VX5StringEqualsNoCase(text, "ore"))
            m_cargoType = 1;
        else if (VX5StringEqualsNoCase(text, "supplies"))
            m_cargoType = 0;
        else
            VX5_THROW(VX5Exception, VX5FormatString("Unknown cargo type: %s", text.c_str()));
    }
}

bool RMEntityCargoPileType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

VX5EntityBase* RMEntityCargoPileType::CreateEntity()
{
    // When memory runs out this gives null instead of raising, so the result has to be tested.
    auto* pile = new (std::nothrow) RMEntityCargoPile(this);
    return pile;
}
