// RMEntityFactionType: the faction type: its article, banner, colours, shields, home city, brigade types and rule constants.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RMBrigadeType;

/*
 The loaded definition of one side of the campaign, shared by the faction made from it. It reads,
 after the base keys and in this order: "article" (required: the name of the faction's entry in
 the game's string table; the type keeps the entry's index), "bannertexture", "banneroffset" (two
 floats), "shieldslot", "guicolour" (a colour), "unitcolour" (up to eight floats, the two colours
 of the faction's units; values not given are 1, all 0 when the key is absent), "homecity",
 "canbuildtriremes", every "brigadeent" (entity class and brigade type name, kept in order) and
 every "unitshields" child (its attribute "shieldtype", "normal", "peltast" or "sail" in any letter
 case, with two integers).

 The brigade types are only named here; the faction resolves them when it is made, so that a
 definition may name types defined after it. The two rule constants ("consthostility",
 "constalliancecost") come from the game-rule file's "factionconst" block of the type's name.
 Failures raise VX5Exception while the definition loads, and no type is registered.
*/
class RMEntityFactionType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("FACT");

    // The three shield kinds of "unitshields", by their index in the shield table.
    enum ShieldKind : uint32_t
    {
        ShieldNormal = 0,
        ShieldPeltast = 1,
        ShieldSail = 2,
    };
    static constexpr uint32_t ShieldKindCount = 3;
    static constexpr uint32_t UnitColourValues = 8;
    using ShieldPair = std::array<int32_t, 2>;

    // Reads the definition; raises "All factions must have a valid article defined." when
    // "article" is missing, empty or no name of the game's string table, and "Unknown shield
    // type: %s" for a "shieldtype" outside the three. Without a node (a type made in code) every
    // value keeps its default.
    RMEntityFactionType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityFaction of this type. Its brigade types are resolved first, so that a type
    // that names an unknown one ("Faction brigade type not found: %s %s") makes no faction.
    VX5EntityBase* CreateEntity() override;
    // "FACT" and "UNKN".
    bool IsKindOf(uint32_t classId) const override;

    // The rule constants of a "factionconst" block: both are 0 first, so that a key the block
    // leaves out is 0. Raises for a value that is not a finite number.
    virtual void LoadConstants(VX5ConfigNode& node);

    // The "brigadeent" pairs resolved through the entity manager, in definition order.
    std::vector<RMBrigadeType*> ResolveBrigadeTypes() const;

    uint32_t GetArticle() const { return m_article; }
    const std::string& GetBannerTexture() const { return m_bannerTexture; }
    const VX5Vector& GetBannerOffset() const { return m_bannerOffset; }
    int32_t GetShieldSlot() const { return m_shieldSlot; }
    const VX5Colour& GetGUIColour() const { return m_guiColour; }
    // Colour 0 or 1 of the faction's units.
    VX5Colour GetUnitColour(uint32_t which) const;
    const std::array<float, UnitColourValues>& GetUnitColourValues() const { return m_unitColour; }
    const std::wstring& GetHomeCity() const { return m_homeCity; }
    bool CanBuildTriremes() const { return m_canBuildTriremes; }
    const std::vector<VX5EntitySpec>& GetBrigadeEntities() const { return m_brigadeEntities; }
    const ShieldPair& GetUnitShields(ShieldKind kind) const { return m_unitShields[kind]; }
    float GetHostility() const { return m_consthostility; }
    float GetAllianceCost() const { return m_constalliancecost; }

private:
    void ReadDefinition(VX5ConfigNode& node);
    void ReadUnitShields(VX5ConfigNode& node);

    uint32_t m_article = 0;
    std::string m_bannerTexture;
    VX5Vector m_bannerOffset;
    int32_t m_shieldSlot = 0;
    VX5Colour m_guiColour{0.0f, 0.0f, 0.0f, 0.0f};
    std::array<float, UnitColourValues> m_unitColour{};
    std::wstring m_homeCity;
    bool m_canBuildTriremes = false;
    std::vector<VX5EntitySpec> m_brigadeEntities;
    std::array<ShieldPair, ShieldKindCount> m_unitShields{};
    float m_consthostility = 0.0f;
    float m_constalliancecost = 0.0f;
};
