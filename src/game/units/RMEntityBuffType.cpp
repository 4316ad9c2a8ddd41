// RMEntityBuffType: construction from a definition, its buff entities and the table of buff types by kind.
#include "game/units/RMEntityBuffType.h"

#include "game/units/RMEntityBuff.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <string>
#include <utility>

namespace
{
// Turns a configuration node into a buff type and keeps the table that leads from a kind to the
// type registered for it. The constructor reads the node first, because the kind found there picks
// the table slot, and then claims that slot; the destructor gives it back. FindKind reads the same
// table, so its answer changes as types come and go.
std::array<RMEntityBuffType*, RMEntityBuffType::KindCount> s_buffTypes{};
} // namespace

RMEntityBuffType::RMEntityBuffType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node == nullptr)
        return;
    ReadDefinition(*node);
    // Throwing here leaves the earlier type in its slot: the destructor does not run for an object
    // whose constructor threw.
    if (s_buffTypes[kind] != nullptr)
        VX5_THROW(VX5Exception, "Buff type already defined: " + std::string(BuffKindNames[kind]));
    s_buffTypes[kind] = this;
    m_registered = true;
}

RMEntityBuffType::~RMEntityBuffType()
{
    // A type built without a node keeps kind 0, so these tests stop it from clearing the slot of a
    // registered kind 0.
    if (m_registered && s_buffTypes[kind] == this)
        s_buffTypes[kind] = nullptr;
}

void RMEntityBuffType::ReadDefinition(VX5ConfigNode& node)
{
    std::string text;
    if (node.FirstChild("type"))
    {
        // A key without a value resolves the empty name, which no kind has.
        text.clear();
        node.ReadChildString(text);
        kind = static_cast<uint32_t>(RMEntityBuff::GetBuffType(text));
    }
    if (node.FirstChild("article") && node.ReadChildString(text))
        article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex(text);
    for (const auto& [key, flag] :
         {std::pair{"showportrait", &showPortrait}, std::pair{"show3d", &showInWorld}, std::pair{"showmini", &showOnMap},
          std::pair{"showtitle", &showTitle}, std::pair{"showremote", &showRemote},
          std::pair{"showrollover", &showRollover}, std::pair{"showtooltip", &showTooltip}})
        if (node.FirstChild(key))
            node.ReadChildBool(*flag);
    if (node.FirstChild("spriteent"))
        node.ReadClassAndType(sprite);
    if (node.FirstChild("uv2default"))
        node.ReadChildBool(uv2default);
    if (node.FirstChild("texturerect"))
        node.ReadChildFloats(textureRect.data(), 4);
    // Must stay between the two reads, so that the second rectangle starts from the values just
    // read for the first.
    textureRect2 = textureRect;
    if (node.FirstChild("texturerect2"))
        node.ReadChildFloats(textureRect2.data(), 4);
    if (node.FirstChild("wipetexturerect"))
        node.ReadChildFloats(wipeTextureRect.data(), 4);
    if (node.FirstChild("flashrate"))
        node.ReadChildFloats(&flashRate, 1);
    // A position of 3 is stored and turns the icon on; 8 fails the range test, so the position
    // stays IconPositions and the icon stays off.
    int32_t position = -1;
    if (node.FirstChild("portraitpos") && node.ReadChildInts(&position, 1) == 1 && position >= 0 &&
        static_cast<uint32_t>(position) < IconPositions)
    {
        iconPosition = static_cast<uint32_t>(position);
        showIcon = true;
    }
}

RMEntityBuffType* RMEntityBuffType::FindKind(uint32_t kind)
{
    return kind < KindCount ? s_buffTypes[kind] : nullptr;
}

VX5EntityBase* RMEntityBuffType::CreateEntity()
{
    return new RMEntityBuff(this);
}

bool RMEntityBuffType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || classId == VX5EntityBaseType::ClassId;
}
