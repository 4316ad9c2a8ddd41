// Tests of the sample game's brigades: a headless start loads every brigade type with its units and formations, the rules file gives their constants, and brigades are made from them.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"


#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
// Checks the loaded sample data from two sides: the types as the entity manager finds them, and
// brigades made from those types. A test looks a type up by name, makes sure it was found and then
// compares its fields; those that read constants or the dummy types call the game's LoadGlobals
// first. Brigades come from a type's CreateInstance or from a saved record through CreateFromSave,
// and the test owns them. The parameterised suite takes one row per type, while the other tests
// name the types they are about themselves.
class RMSampleBrigades : public RMSampleDefinitionsFixture
{
protected:
    // Gives null both when no such type is loaded and when the one found is of another class, so
    // callers assert on the result before they use it.
    RMBrigadeType* Type(const std::string& typeName) const
    {
        return dynamic_cast<RMBrigadeType*>(m_application->GetEntityManager()->FindType(
            {.className = "brigade", .typeName = typeName}, RMBrigadeType::ClassId));
    }
};

// One row of the parameterised test. The article is the base name of the type's texts in the
// language table, and unitLines counts the entries of the composition, not the units of a brigade.
struct SampleCase
{
    const char* typeName;
    int32_t subclass;
    const char* article;
    size_t unitLines;
};

// Adds the row to the lookup of the base class. It is a class of its own because the plain tests
// on the base take no parameter.
class RMSampleBrigadeTypes : public RMSampleBrigades, public testing::WithParamInterface<SampleCase>
{
};

TEST_P(RMSampleBrigadeTypes, ShouldLoadTheTypeWithItsArticleUnitsAndConstants)
{
    RMBrigadeType* type = Type(GetParam().typeName);
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(GetParam().subclass, type->subclass);
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    // The type keeps its article as a reference into the language table, so the name is read back
    // from the table to compare it with the row.
    EXPECT_EQ(GetParam().article, strings.GetName(type->article));
    for (const char* field : {"::NAME", "::TOOLTIP", "::TYPE", "::GROUP"})
    {
        uint32_t index = 0;
        // The texts are found by the article's name with a suffix, such as
        // "Brigade_General::NAME". The check is that the entry exists; the index it is found at
        // does not matter.
        EXPECT_TRUE(strings.TryFindIndex(GetParam().article + std::string(field), index)) << field;
    }
    EXPECT_EQ(GetParam().unitLines, type->unit.size());
    // The dummy types have no composition, so for them this loop checks nothing and the count of 0
    // above is the whole test.
    for (const RMBrigadeType::CompositionEntry& entry : type->unit)
        EXPECT_NE(nullptr, entry.unitType);

    // The constants come from the rules, so they are loaded before the speeds are read. The dummy
    // types must have speeds above 0 too.
    m_application->GetGame()->LoadGlobals();
    EXPECT_GT(type->GetConstant(RMBrigadeType::ConstWalkSpeed), 0.0f);
    EXPECT_GT(type->GetConstant(RMBrigadeType::ConstRunSpeed), 0.0f);
}

// The type name also becomes the name of the test case, so it must be unique among the rows and
// made of letters, digits and underscores, as the test library demands. Two rows may share an
// article, as "slavecolumn" and "slaves" do.
INSTANTIATE_TEST_SUITE_P(
    Types, RMSampleBrigadeTypes,
    testing::Values(SampleCase{"infantryline", RMBrigadeType::SubclassNone, "Brigade_InfantryLine", 2},
                    SampleCase{"general", RMBrigadeType::SubclassGeneral, "Brigade_General", 1},
                    SampleCase{"marshal", RMBrigadeType::SubclassGeneral, "Brigade_Marshal", 1},
                    SampleCase{"workerbrigade", RMBrigadeType::SubclassWorker, "Brigade_Workers", 1},
                    SampleCase{"catapultbrigade", RMBrigadeType::SubclassCatapult, "Brigade_Catapult", 1},
                    SampleCase{"sheepherd", RMBrigadeType::SubclassSheep, "Brigade_Sheep", 1},
                    SampleCase{"migrantbrigade", RMBrigadeType::SubclassMigrant, "Brigade_Migrants", 1},
                    SampleCase{"landcaravanbrigade", RMBrigadeType::SubclassCaravan, "Brigade_Caravan", 2},
                    SampleCase{"triremebrigade", RMBrigadeType::SubclassTrireme, "Brigade_Trireme", 1},
                    SampleCase{"escort", RMBrigadeType::SubclassEscort, "Brigade_Escort", 1},
                    SampleCase{"skirmishers", RMBrigadeType::SubclassNone, "Brigade_Skirmishers", 1},
                    SampleCase{"archers", RMBrigadeType::SubclassNone, "Brigade_Archers", 1},
                    SampleCase{"swornguard", RMBrigadeType::SubclassNone, "Brigade_SwornGuard", 1},
                    SampleCase{"hiredriders", RMBrigadeType::SubclassNone, "Brigade_HiredRiders", 1},
                    SampleCase{"slavecolumn", RMBrigadeType::SubclassSlave, "Brigade_Slaves", 1},
                    SampleCase{"slaves", RMBrigadeType::SubclassSlave, "Brigade_Slaves", 1},
                    SampleCase{"dummy", RMBrigadeType::SubclassNone, "Brigade_Dummy", 0},
                    SampleCase{"waterdummy", RMBrigadeType::SubclassNone, "Brigade_WaterDummy", 0}),
    [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.typeName); });

TEST_F(RMSampleBrigades, ShouldGiveTheLineItsFormationsAndABrigadeItsStartingSkills)
{
    RMBrigadeType* line = Type("infantryline");
    ASSERT_NE(nullptr, line);
    // The formations stand in an array indexed by kind, where a null entry means that the type has
    // none of that kind; kind 4 below is such a gap.
    for (const int32_t kind : {1, 2, 3, 14, 15})
        EXPECT_NE(nullptr, line->formation[static_cast<size_t>(kind)]) << kind;
    EXPECT_EQ(nullptr, line->formation[4]);
    EXPECT_EQ(RMBrigadeType::ThreatLightMelee, line->threatclass);
    RMBrigadeType* trireme = Type("triremebrigade");
    ASSERT_NE(nullptr, trireme);
    EXPECT_TRUE(trireme->waterunit);
    EXPECT_TRUE(trireme->carrytroops);
    // The dummy types are the ones the rules look up.
    m_application->GetGame()->LoadGlobals();
    // Compares pointers: the game must have found the very type object the entity manager holds,
    // not another one like it.
    EXPECT_EQ(Type("dummy"), m_application->GetGame()->GetDummyBrigadeType());
    EXPECT_EQ(Type("waterdummy"), m_application->GetGame()->GetWaterDummyBrigadeType());

    RMBrigadeType* general = Type("general");
    ASSERT_NE(nullptr, general);
    general->IncrementUseCount();
    // CreateInstance hands over a raw pointer, which the test takes into its ownership at once.
    const std::unique_ptr<RMBrigade> brigade(general->CreateInstance());
    EXPECT_EQ((std::array<uint32_t, 4>{2, 2, 2, 1}), brigade->skillLevels);
    EXPECT_NE(0u, brigade->name);
}

TEST_F(RMSampleBrigades, ShouldGiveEveryTypeWithUnitsAFormationOfItsDefaultKind)
{
    // The list is kept by hand, so a new sample type is not covered here until its name is added.
    for (const char* name : {"infantryline", "general", "marshal", "workerbrigade", "catapultbrigade", "sheepherd",
                             "migrantbrigade", "landcaravanbrigade", "triremebrigade", "escort", "archers", "swornguard", "hiredriders", "slavecolumn"})
    {
        RMBrigadeType* type = Type(name);
        ASSERT_NE(nullptr, type) << name;
        // The default kind is itself an index into the formations, so a type that names a default
        // it does not define yields null here.
        EXPECT_NE(nullptr, type->formation[static_cast<size_t>(type->defaultformation)]) << name;
    }
}

TEST_F(RMSampleBrigades, ShouldLetEveryTypeWithUnitsRunAndBeTakenCaptive)
{
    // A breaking brigade runs in the "Rout" formation; a captured one becomes "slaves" of slave
    // units, left on the ground with a pile of its supplies.
    for (const char* name : {"infantryline", "general", "marshal", "workerbrigade", "catapultbrigade", "sheepherd",
                             "migrantbrigade", "landcaravanbrigade", "triremebrigade", "escort", "archers", "swornguard", "hiredriders", "slavecolumn",
                             "slaves"})
    {
        RMBrigadeType* type = Type(name);
        ASSERT_NE(nullptr, type) << name;
        EXPECT_NE(nullptr, type->formation[RMBrigade::RoutFormation]) << name;
        // The type holds only the specification of the pile it leaves behind. Looking it up shows
        // that the name leads to a pile type that is loaded.
        EXPECT_NE(nullptr, m_application->GetEntityManager()->FindType(type->supplydeathpile, VX5FourCC("PILE")))
            << name;
    }
    RMBrigadeType* slaves = Type("slaves");
    ASSERT_NE(nullptr, slaves);
    ASSERT_EQ(1u, slaves->unit.size());
    // Pointer equality again: the composition's entry must have been resolved to the loaded
    // "slaveunit" type itself.
    EXPECT_EQ(m_application->GetEntityManager()->FindType({.className = "unit", .typeName = "slaveunit"},
                                                          VX5FourCC("UNIT")),
              slaves->unit.front().unitType);
    for (const char* pile : {"supplybagpile", "orebagpile"})
        EXPECT_NE(nullptr, m_application->GetEntityManager()->FindType({.className = "cargopile", .typeName = pile},
                                                                       VX5FourCC("PILE")))
            << pile;
}

TEST_F(RMSampleBrigades, ShouldGiveASavedSampleBrigadeItsUnitsOfTheComposition)
{
    // Loaded before the brigades are made, since the walking speed checked further down has to
    // come out above 0.
    m_application->GetGame()->LoadGlobals();
    // A campaign's brigade records as a scenario gives them.
    const VX5XMLTree scenarioTree(std::string("<scenario><brigade enttype=\"infantryline\"><id>69633</id>"
                                              "<pos>672 676</pos></brigade></scenario>"),
                                  false);
    const VX5XMLTree* scenario = &scenarioTree;
    RMBrigadeType* line = Type("infantryline");
    ASSERT_NE(nullptr, line);
    std::vector<std::unique_ptr<RMBrigade>> brigades;
    // Goes through the "brigade" children of the scenario and makes a brigade of each; further
    // records added to the text above would pass through the same checks.
    for (VX5XMLChildIterator child(*scenario, L"brigade"); !child.AtEnd(); child.Next())
        brigades.push_back(RMBrigade::CreateFromSave(m_application.get(), child.Current()));
    // An empty list would let the loop below pass without checking anything, and front() further
    // down needs an element.
    ASSERT_FALSE(brigades.empty());
    for (const std::unique_ptr<RMBrigade>& brigade : brigades)
    {
        // The record names no units, so the brigade has to be filled from its type's composition,
        // up to its capacity.
        EXPECT_EQ(brigade->GetCapacity(), brigade->GetUnitCount()) << brigade->GetTypeName();
        for (const RMBrigade::UnitEntry& entry : brigade->units)
            EXPECT_NE(nullptr, entry.unitType);
        ASSERT_NE(nullptr, brigade->GetFormation()) << "the type's default formation";
        // The formation is fitted to the brigade: one position for each unit, none left over.
        EXPECT_EQ(brigade->GetUnitCount(), brigade->GetFormation()->GetSize());
        EXPECT_GT(brigade->walkSpeed, 0.0f);
    }
    // The line's composition: six or more spearmen, at most four pikemen.
    ASSERT_EQ(2u, line->unit.size());
    // Pikemen are the second line of the composition, hence the check for two lines before index 1
    // is used. What is not a pikeman counts as a spearman: 12 units with 4 pikemen would leave 8,
    // which meets the minimum of 6.
    uint32_t pikemen = 0;
    for (const RMBrigade::UnitEntry& entry : brigades.front()->units)
        pikemen += entry.unitType == line->unit[1].unitType ? 1 : 0;
    EXPECT_LE(pikemen, 4u);
    EXPECT_GE(brigades.front()->GetUnitCount() - pikemen, 6u);
}

TEST_F(RMSampleBrigades, ShouldGiveTheAddedTypesWhatTheyStandFor)
{
    m_application->GetGame()->LoadGlobals();
    RMBrigadeType* archers = Type("archers");
    RMBrigadeType* guard = Type("swornguard");
    RMBrigadeType* riders = Type("hiredriders");
    ASSERT_NE(nullptr, archers);
    ASSERT_NE(nullptr, guard);
    ASSERT_NE(nullptr, riders);
    // Damage and range are checked together, since a thrower with either of them at 0 could do no
    // harm at a distance.
    EXPECT_GT(archers->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow), 0.0f);
    EXPECT_GT(archers->GetConstant(RMBrigadeType::ConstMissileRange), 0.0f);
    EXPECT_TRUE(guard->permadeath);
    EXPECT_TRUE(riders->capturable);
    EXPECT_EQ(RMBrigadeType::MoveCavalry, riders->movestyle);
    // Every kind the brigade Parts ask of a type: line, column, camp, siege and rout.
    for (const RMBrigadeType* type : {archers, guard, riders})
        for (const size_t kind : {1u, 2u, 14u, 15u, 17u})
            EXPECT_NE(nullptr, type->formation[kind]) << type->GetSpec().typeName << " " << kind;

    // A guard's heroics of 2.5 start its brigades at 3.
    guard->IncrementUseCount();
    // Skill levels are whole numbers, so the type's 2.5 has to be rounded, and the half goes up:
    // cutting it off would give 2.
    const std::unique_ptr<RMBrigade> brigade(guard->CreateInstance());
    EXPECT_EQ(3u, brigade->skillLevels[2]);
    ASSERT_NE(nullptr, brigade->miniature);
    EXPECT_EQ("brigademiniature", brigade->miniature->GetType()->GetSpec().typeName);

    // The riders' unit brings its horse along; the general's unit is a general's.
    const auto* horseman = dynamic_cast<const RMEntityUnitType*>(riders->unit.front().unitType);
    ASSERT_NE(nullptr, horseman);
    ASSERT_EQ(1u, horseman->linkedunits.size());
    // The link holds the horse's type by name only, so the lookup that follows shows that a unit
    // type of that name is really loaded.
    EXPECT_EQ("samplehorse", horseman->linkedunits.front()->unitType);
    EXPECT_NE(nullptr, m_application->GetEntityManager()->FindType({.className = "unit", .typeName = "samplehorse"},
                                                                   VX5FourCC("UNIT")));
    const auto* general = dynamic_cast<const RMEntityUnitType*>(Type("general")->unit.front().unitType);
    ASSERT_NE(nullptr, general);
    // The flag belongs to the unit type and is separate from the brigade type's subclass, which
    // the parameterised test checks.
    EXPECT_TRUE(general->general);
}
} // namespace
