// RMEntityFactionType: reading a faction definition and its rule constants, and making its factions.
#include "game/factions/RMEntityFactionType.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace
{
// Reads a faction type from its definition node and makes factions from it. The constructor runs
// ReadDefinition, which ends with the shields; brigade types are kept only as names there and are
// looked up each time CreateEntity makes a faction. LoadConstants is a separate step that fills
// the two rule constants from another call's node. Bad input is refused by throwing, and optional
// keys that are absent mostly leave the member's initial value in place.
constexpr const char* ShieldKindNames[RMEntityFactionType::ShieldKindCount] = {"normal", "peltast", "sail"};

template <class T> void ReadInt(VX5ConfigNode& node, const char* key, T& value)
{
    // FirstChild also selects the child that the read then uses, so the order matters; without the
    // key the value is left untouched.
    if (node.FirstChild(key) != 0)
        node.ReadChildInts(&value, 1);
}

void ReadText(VX5ConfigNode& node, const char* key, std::string& text)
{
    if (node.FirstChild(key) != 0)
        node.ReadChildString(text);
}
} // namespace

RMEntityFactionType::RMEntityFactionType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    // A type made in code has no definition to read: it names no article and raises no brigades.
    if (node != nullptr)
        ReadDefinition(*node);
}

void RMEntityFactionType::ReadDefinition(VX5ConfigNode& node)
{
    std::string text;
    ReadText(node, "article", text);
    // A missing article and one absent from the game's language table get the same error;
    // otherwise the lookup stores the index in m_article. A throw here leaves the constructor, so
    // no half-read type remains.
    if (text.empty() || !VX5Language::FindTable(VX5LanguageGameTable).TryFindIndex(text, m_article))
        VX5_THROW(VX5Exception, "All factions must have a valid article defined.");

    ReadText(node, "bannertexture", m_bannerTexture);
    if (node.FirstChild("banneroffset") != 0)
    {
        float offset[2] = {0.0f, 0.0f};
        node.ReadChildFloats(offset, 2);
        m_bannerOffset = VX5Vector(offset[0], offset[1]);
    }
    ReadInt(node, "shieldslot", m_shieldSlot);
    if (node.FirstChild("guicolour") != 0)
    {
        // Starts from the present colour, so the member's own values are what the read begins
        // with.
        float rgba[4] = {m_guiColour.r, m_guiColour.g, m_guiColour.b, m_guiColour.a};
        node.ReadColor(rgba);
        m_guiColour = VX5Colour(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    if (node.FirstChild("unitcolour") != 0)
    {
        // Values that the key leaves out are full intensity.
        m_unitColour.fill(1.0f);
        node.ReadChildFloats(m_unitColour.data(), UnitColourValues);
    }
    // The buffer still holds the article, and ReadText leaves it alone when the key is missing;
    // without the clear, a faction with no home city would get the article's name as one.
    text.clear();
    ReadText(node, "homecity", text);
    m_homeCity = VX5ToWide(text);
    if (node.FirstChild("canbuildtriremes") != 0)
        node.ReadChildBool(m_canBuildTriremes);

    // The single-key lookups above move the node's position, so the walk over repeated entries has
    // to start again from the top.
    node.Rewind();
    while (node.NextChild("brigadeent") != 0)
    {
        VX5EntitySpec spec;
        node.Scan("%s %s", &spec.className, &spec.typeName);
        // Names are stored unchecked, in definition order and with repeats kept; a wrong one shows
        // up only when a faction is made.
        m_brigadeEntities.push_back(std::move(spec));
    }
    ReadUnitShields(node);
}

void RMEntityFactionType::ReadUnitShields(VX5ConfigNode& node)
{
    node.Rewind();
    while (node.NextChild("unitshields") != 0)
    {
        const std::string written = node.CurrentChild()->GetAttribute("shieldtype");
        std::string kind = written;
        // Matching ignores case while the error quotes the text as written: "Sail" becomes "sail"
        // and gives index 2.
        VX5StringToLower(kind);
        uint32_t index = 0;
        // The position in the name table is also the slot in m_unitShields, so the table's order
        // must stay in step with it. An unknown kind ends at ShieldKindCount.
        while (index < ShieldKindCount && kind != ShieldKindNames[index])
            ++index;
        if (index == ShieldKindCount)
            VX5_THROW(VX5Exception, VX5FormatString("Unknown shield type: %s", written.c_str()));
        ShieldPair pair{};
        node.ReadChildInts(pair.data(), 2);
        // A later entry of the same kind replaces the earlier pair.
        m_unitShields[index] = pair;
    }
}

VX5EntityBase* RMEntityFactionType::CreateEntity()
{
    // Resolved before the faction exists: a failure then leaves no half-made entity, whose
    // destruction would give back a use the entity manager gives back as well.
    std::vector<RMBrigadeType*> brigadeTypes = ResolveBrigadeTypes();
    return new RMEntityFaction(this, std::move(brigadeTypes));
}

bool RMEntityFactionType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

std::vector<RMBrigadeType*> RMEntityFactionType::ResolveBrigadeTypes() const
{
    // Without an application the first listed brigade type already fails; a definition that lists
    // none still gives an empty result.
    const VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    std::vector<RMBrigadeType*> types;
    types.reserve(m_brigadeEntities.size());
    for (const VX5EntitySpec& spec : m_brigadeEntities)
    {
        // Any class may name the type, but what the faction raises must be a brigade type.
        auto* type = entities != nullptr
                         ? dynamic_cast<RMBrigadeType*>(entities->FindType(spec, VX5EntityManager::AnyClass))
                         : nullptr;
        if (type == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Faction brigade type not found: %s %s", spec.className.c_str(),
                                                    spec.typeName.c_str()));
        // Every entry either adds one type or throws, so the result matches the definition entry
        // for entry.
        types.push_back(type);
    }
    return types;
}

void RMEntityFactionType::LoadConstants(VX5ConfigNode& node)
{
    constexpr const char* Keys[] = {"consthostility", "constalliancecost"};
    // Read whole before either changes, so that a refused block leaves the type as it was.
    float values[std::size(Keys)] = {0.0f, 0.0f};
    for (size_t k = 0; k < std::size(Keys); ++k)
    {
        // A missing key counts as zero rather than keeping the old constant: a block with only
        // consthostility 2.5 sets 2.5 and 0.
        if (node.FirstChild(Keys[k]) == 0)
            continue;
        node.ReadChildFloats(&values[k], 1);
        // Refuses infinities and not-a-number values before they reach the members.
        if (!std::isfinite(values[k]))
            VX5_THROW(VX5Exception, VX5FormatString("Bad value of \"%s\" in the constants of the faction type %s: "
                                                    "it must be a finite number.",
                                                    Keys[k], GetSpec().typeName.c_str()));
    }
    m_consthostility = values[0];
    m_constalliancecost = values[1];
}

VX5Colour RMEntityFactionType::GetUnitColour(uint32_t which) const
{
    // Two colours lie end to end, four values each: 0 reads values 0 to 3, and any other argument
    // reads 4 to 7.
    const size_t first = which == 0 ? 0 : 4;
    return VX5Colour(m_unitColour[first], m_unitColour[first + 1], m_unitColour[first + 2], m_unitColour[first + 3]);
}
