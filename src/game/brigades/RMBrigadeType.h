// RMBrigadeType: the loaded definition of one kind of brigade, shared by every brigade of it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RMBrigade;
class VX5ConfigNode;
class VX5XMLTree;

/*
 A brigade type (class "brigade", class id "BRGD"), read once from its definition: which
 formation entity type serves each formation kind and which kind it starts in, its article, its
 subclass, how many units it has and gets with reinforcements, which unit types make it up, what
 it carries and may do, how it sounds, moves and is shown, and which piles it leaves when it
 dies. Each field bears the name of its definition key and keeps its default when the key is
 absent; a type made without a definition (a null node) keeps every default and has no article.

 Reading fails with VX5Exception for a formation line whose entity type is unknown ("Formation
 entity not found (%s, %s)") or whose kind is none or unknown ("Unrecognized formation %s"), an
 unknown default formation, sound style, threat class, subclass or composition unit type, and a
 missing article ("All brigades must have a valid article defined."); an article the game's
 string table lacks fails in the table's own look-up. Sound styles and threat classes are
 lower-cased first; subclasses are compared exactly; formation names, move styles and stance
 change styles without case. Unknown move and stance change styles are no errors.

 The sixteen per-type constants come later from the game-rule constants' "brigadeconst" element
 (LoadConstants). The type owns its composition; brigades borrow it. Main thread only.
*/
class RMBrigadeType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("BRGD");
    static constexpr uint32_t FormationKindCount = 18;
    static constexpr uint32_t ConstantCount = 16;

    // The sixteen constants, in their order in consts.
    enum Constant : uint32_t
    {
        ConstXpDefeat,
        ConstHitPoints,
        ConstMeleeDamagePerDay,
        ConstMissileDamagePerThrow,
        ConstMissileDefence,
        ConstMissileRange,
        ConstCargoCapacityPerUnit,
        ConstRecruitDays,
        ConstCostPerDay,
        ConstViewRange,
        ConstInitiative,
        ConstLogistics,
        ConstHeroics,
        ConstEngineering,
        ConstWalkSpeed,
        ConstRunSpeed,
    };
    // The keys of the constants, in Constant order.
    static const std::array<const char*, ConstantCount> ConstantKeys;

    enum Subclass : int32_t
    {
        SubclassNone = 0,
        SubclassGeneral = 1,
        SubclassWorker = 2,
        SubclassCatapult = 3,
        SubclassSheep = 4,
        SubclassMigrant = 5,
        SubclassCaravan = 6,
        SubclassTrireme = 7,
        SubclassEscort = 8,
        SubclassSlave = 9,
    };
    enum SoundStyle : int32_t
    {
        SoundInfantry = 0,
        SoundCavalry = 1,
        SoundCatapult = 2,
        SoundCart = 3,
        SoundSheep = 4,
        SoundShip = 5,
    };
    enum MoveStyle : int32_t
    {
        MovePlain = 0,
        MoveVehicle = 1,
        MoveShip = 2,
        MovePhalangite = 3,
        MoveCavalry = 4,
    };
    enum ThreatClass : int32_t
    {
        ThreatNone = 0,
        ThreatLightMelee = 1,
        ThreatLightRanged = 2,
        ThreatLightMixed = 3,
        ThreatHeavy = 4,
        ThreatPhalangite = 5,
        ThreatLightCavalry = 6,
        ThreatHeavyCavalry = 7,
        ThreatCatapult = 8,
        ThreatTrireme = 9,
    };
    enum StanceChangeStyle : int32_t
    {
        StanceUnison = 0,
        StanceStaggered = 1,
        StanceRows = 2,
    };

    // One "unit" line: units of the type, at least minimum and at most maximum of them (0 no
    // limit), making up share of the brigade.
    struct CompositionEntry
    {
        VX5EntityBaseType* unitType = nullptr;
        int32_t minimum = 0;
        int32_t maximum = 0;
        float share = 0.0f;
    };

    // Sets the defaults, then reads the definition (Load) when there is one.
    RMBrigadeType(VX5App* application, VX5ConfigNode* node);

    // The movement style of the name, compared without case; any other name 0.
    static int32_t MoveStyleFromName(std::string_view name);

    // A new brigade of this type; the caller has counted the use (the entity manager does).
    RMBrigade* CreateInstance();
    VX5EntityBase* CreateEntity() override;
    // Reads the definition's brigade keys (see the class comment); true, or raises.
    bool Load(VX5ConfigNode& node);
    // "BRGD" and "UNKN".
    bool IsKindOf(uint32_t classId) const override;
    // Reads the "const" children of a "brigadeconst" element as expressions into consts; an
    // absent or empty one keeps its value. Raises for a value that is not finite and for a
    // starting skill that rounds above the top skill level.
    void LoadConstants(VX5ConfigNode& element);

    uint32_t GetSubclass() const { return static_cast<uint32_t>(subclass); }
    bool IsCapturable() const { return capturable; }
    void SetCapturable(bool value) { capturable = value; }
    int32_t GetThreatClass() const { return threatclass; }
    int32_t GetMoveStyle() const { return movestyle; }
    float GetConstant(Constant constant) const { return consts[constant]; }

    // Fields, named after their keys.
    std::array<float, ConstantCount> consts{};
    int32_t soundstyle = SoundInfantry;
    float groupposrank = -10.0f;
    float rearguardrank = 0.0f;
    std::vector<CompositionEntry> unit;
    int32_t subclass = SubclassNone;
    bool permadeath = false;
    bool waterunit = false;
    int32_t movestyle = MovePlain;
    int32_t threatclass = ThreatNone;
    VX5EntitySpec supplydeathpile{.className = "cargopile", .typeName = "supplybagpile"};
    VX5EntitySpec oredeathpile{.className = "cargopile", .typeName = "supplybagpile"};
    float unitcargosize = 2.0f;
    bool carrycargo = false;
    bool carrytroops = false;
    int32_t containerorder = 0;
    bool consumesupplies = true;
    bool earnxp = true;
    bool capturable = false;
    bool disbandable = true;
    bool usemorale = true;
    bool surrenderinmelee = false;
    bool surrenderimmediately = false;
    bool alwaysswarm = true;
    bool cansprint = true;
    bool canchangeformation = true;
    bool buildcaptorfaction = false;
    int32_t basenumunits = 10;
    int32_t reinforcesize = 10;
    int32_t maxreinforcements = 2;
    bool keepnativecolour = false;
    std::string buildcommandent;
    int32_t unitpointcost = 0;
    int32_t stancechangestyle = StanceStaggered;
    // The index of the article in the game's string table; 0 only for a type made without a
    // definition.
    uint32_t article = 0;
    int32_t portraitslot = 0;
    std::string portraitfile;
    VX5EntitySpec portraitsprite{.className = "sprite", .typeName = "portraitgroup"};
    std::array<int32_t, 2> faceslot{};
    VX5EntitySpec miniatureent;
    float miniatureradius = 1.2f;
    // How much the computer factions want the type in a siege line (ten times this is added to
    // its rank there).
    float siegeweight = 0.0f;
    int32_t defaultformation = 1;
    std::array<VX5EntityBaseType*, FormationKindCount> formation{};
    // What the units of the brigade read: the first and last appearance variant a unit draws from,
    // and whether the brigade may camp (neither is read from the definition yet).
    std::array<int32_t, 2> variantRange{};
    bool allowscamping = false;

    // The encyclopedia block of the type's numbers (RMBrigadeTypePediaStats.cpp): a nameless root
    // holding three "p" elements, each one "dl" of 6, 5 and 4 rows. A row is a "dd" of a "b" with
    // an "a" (href "BrigadeStats") around the label, a "move" to the column's value position
    // ("fromleft" 50.0, 50.0, 40.0) and the value: size, cost, population, speed ("walk, run"),
    // view distance, food capacity; melee attack, defense, missile attack, missile range, missile
    // defense (times 100); and the words "General_Pool::stat1" onward of the four skill
    // constants. Values are rounded to the nearest whole number, halves away from zero. The root
    // goes to out before anything else, so that a missing skill word (the string table's error)
    // or a value past an int ("Error rounding %f to an integer: the value is out of range.")
    // leaves the caller an empty root.
    void BuildPediaStats(std::unique_ptr<VX5XMLTree>& out) const;

private:
    void ReadFormations(VX5ConfigNode& node);
    void ReadEnumerations(VX5ConfigNode& node);
    void ReadTypedKeys(VX5ConfigNode& node);
    void ReadComposition(VX5ConfigNode& node);
    // The entity type of that class and type name, under any class id, or null.
    VX5EntityBaseType* FindEntityType(const VX5EntitySpec& spec) const;
};
