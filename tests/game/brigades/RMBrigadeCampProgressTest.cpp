// Tests of the progress of camps and building work: when a camp breaks up, the campfires of the members at their places, the camp formation, and the work, the worker counts and the foreign-building rules of Construct and Destruct.
#include "game/brigades/RMBrigadeWorkFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropPrototype.h"
#include "game/units/RMEntityFormation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;
using Dir = RMFormationManager::LinkDir;

/*
 The warband camps in a formation of its own ("ring"); the campfire prop type "fire" is the only
 campfire of the rules unless a test changes them. Camps are ordered with the type "camp".
*/
class RMBrigadeCampProgressTest : public RMBrigadeWorkFixture
{
protected:
    // Registers the terrain prop prototype only when the manager has none, since the manager may
    // already hold it from an earlier test. The prototype is static so that the registered address
    // stays valid after this fixture is gone. The "fire" definition comes after it because it
    // names that class.
    RMBrigadeCampProgressTest()
    {
        static RMEntityTerrainPropPrototype props;
        VX5EntityManager& entities = *App()->GetEntityManager();
        if (!entities.HasPrototype(RMEntityTerrainPropPrototype::ClassKeyword))
            entities.RegisterPrototype(&props, RMEntityTerrainPropPrototype::ClassKeyword);
        Define("<entity><class>terrainprop</class><type>fire</type></entity>");
        m_ringDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>ring</type></entity>");
        m_ring = std::make_unique<RMEntityFormationBoxType>(App(), m_ringDefinition.definition);
        m_warband->formation[RMBrigade::CampFormationKind] = m_ring.get();
        Game().SetCampfireSpecs({VX5EntitySpec{.className = "terrainprop", .typeName = "fire"}});
    }
    // The ring type is a member of this class and would be destroyed before the inherited list of
    // brigades, whose formations still point at it. Clearing the list here reverses that order.
    ~RMBrigadeCampProgressTest() override
    {
        Game().SetCampfireSpecs({});
        // The brigades' formations of the ring type go before it does.
        m_made.clear();
    }

    // Orders the camp but does not step the brigade, so a test can still set timers, captive state
    // or followGroupCurrent before the first update sees them.
    RMBrigade& Camper(uint32_t units = 2, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        RMBrigade& brigade = Worker(units, Red, at);
        Order(brigade, "camp", nullptr);
        return brigade;
    }
    // Compares type addresses, so only a formation built from this fixture's own ring counts. The
    // brigade must have a target formation, because the pointer is used unchecked.
    bool InCampFormation(const RMBrigade& brigade) const
    {
        return brigade.GetTargetFormation()->GetType() == m_ring.get();
    }
    // Returns a copy in list order. Fires that have gone out are still in it, so tests read the
    // size as the number of fires made so far and back() as the newest.
    std::vector<RMEntityTerrainProp*> Props() const
    {
        std::vector<RMEntityTerrainProp*> props;
        for (RMEntityTerrainProp* prop : Game().GetTerrainProps().GetList())
            props.push_back(prop);
        return props;
    }
    // Joins one brigade directly to another. Tests chain the calls, leader to first member and
    // first to second, to build a whole group under one leader.
    static void Link(RMBrigade& from, Dir dir, RMBrigade& to) { from.formationManager.Link(dir, 0, to.GetAnchorLink()); }

    // Declared before m_ring because the box type is built from this definition. Members are
    // destroyed in reverse order, so the definition outlives the type.
    ParsedDefinition m_ringDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_ring;
};

// ---- Camp ----

TEST_F(RMBrigadeCampProgressTest, ShouldBreakUpACampOfARoutedBrigadeOrOneInAFight)
{
    struct Case
    {
        RMBrigade::BrigadeCaptiveState captive;
        float missile;
        float melee;
        bool stays;
    };
    // Both timers share one limit: 0.04 in either of them breaks the camp, while 0.05 in both
    // leaves it standing. The routing and surrendered rows keep the timers at 10 so that the
    // captive state alone decides.
    for (const Case& c : {Case{RMBrigade::CaptiveNormal, 10.0f, 10.0f, true}, Case{RMBrigade::CaptiveRouting, 10.0f, 10.0f, false},
                          Case{RMBrigade::CaptiveSurrendered, 10.0f, 10.0f, false},
                          Case{RMBrigade::CaptiveNormal, 0.04f, 10.0f, false},
                          Case{RMBrigade::CaptiveNormal, 10.0f, 0.04f, false},
                          Case{RMBrigade::CaptiveNormal, 0.05f, 0.05f, true}})
    {
        RMBrigade& brigade = Camper();
        brigade.captiveState = c.captive;
        brigade.missileTimer = c.missile;
        brigade.meleeTimer = c.melee;
        Step(brigade);
        EXPECT_EQ(c.stays, Holds(brigade, Cmd::CommandCamp)) << c.captive << " " << c.missile << " " << c.melee;
    }
}

// A brigade whose type no longer camps puts its fire out in its next think.
TEST_F(RMBrigadeCampProgressTest, ShouldPutItsFireOutOnceItNoLongerCamps)
{
    RMBrigade& brigade = Camper();
    brigade.followGroupCurrent = true;
    Step(brigade);
    ASSERT_EQ(1u, Props().size());
    // The pointer is kept separately because the brigade drops its own link when the fire goes
    // out, while the prop stays readable in its ended state.
    RMEntityTerrainProp* fire = Props().front();
    ASSERT_EQ(fire, brigade.terrainProp.Get());
    // Only the type loses its camp formation. The brigade is given no new order and stays at its
    // place, so nothing else can explain the fire going out.
    m_warband->formation[RMBrigade::CampFormationKind] = nullptr;
    AdvanceDays(0.1f);
    brigade.Update();
    EXPECT_EQ(RMEntityTerrainProp::StateEnded, fire->GetState());
    EXPECT_EQ(nullptr, brigade.terrainProp.Get());
    m_warband->formation[RMBrigade::CampFormationKind] = m_ring.get();
}

TEST_F(RMBrigadeCampProgressTest, ShouldLightOneCampfireAndTakeTheCampFormationOnceAtItsPlace)
{
    RMBrigade& brigade = Camper();
    // With followGroupCurrent false the brigade counts as still on its way, so the update must
    // hold back both the fire and the formation.
    brigade.followGroupCurrent = false;
    Step(brigade);
    EXPECT_TRUE(Props().empty()) << "not at its place yet";
    EXPECT_FALSE(InCampFormation(brigade));

    brigade.followGroupCurrent = true;
    Step(brigade);
    ASSERT_EQ(1u, Props().size());
    RMEntityTerrainProp* fire = Props().front();
    EXPECT_EQ(fire, brigade.terrainProp.Get());
    EXPECT_EQ(RMEntityTerrainProp::StateActive, fire->GetState());
    // A new fire is active at once but starts fully transparent.
    EXPECT_FLOAT_EQ(0.0f, fire->GetAlpha());
    // The mask keeps the upper sixteen bits of the ID, which must equal 1, while the lower sixteen
    // may hold anything: 0x10005 would pass and 0x20005 would not.
    EXPECT_EQ(0x10000u, fire->GetID() & 0xffff0000u);
    VX5Vector at;
    EXPECT_EQ(brigade.pos, fire->GetPosition(at));
    EXPECT_FLOAT_EQ(Game().SampleTerrainAt(brigade.pos.x, brigade.pos.y), fire->GetHeight());
    // The heading is not fixed, so only its range is checked: from 0 up to, but not including,
    // half a turn in radians.
    EXPECT_GE(fire->GetHeading(), 0.0f);
    EXPECT_LT(fire->GetHeading(), 3.1415927f);
    EXPECT_TRUE(InCampFormation(brigade));

    // Within reach nothing new is made.
    brigade.pos.x += 0.2f;
    Step(brigade);
    EXPECT_EQ(1u, Props().size());
    EXPECT_EQ(fire, brigade.terrainProp.Get());
    EXPECT_TRUE(Holds(brigade, Cmd::CommandCamp));

    // Pushed beyond it, the old fire goes out and a new one burns at the new place.
    brigade.pos.x += 0.1f;
    // The two pushes add up. The brigade is now 0.3 from the first fire, though this push alone
    // was only 0.1, so the distance is measured from the burning fire and the limit lies between
    // 0.2 and 0.3.
    Step(brigade);
    ASSERT_EQ(2u, Props().size());
    EXPECT_EQ(RMEntityTerrainProp::StateEnded, fire->GetState());
    EXPECT_EQ(Props().back(), brigade.terrainProp.Get());
    EXPECT_EQ(brigade.pos, Props().back()->GetPosition(at));

    // Leaving its place puts the fire out and gives the camp formation up.
    brigade.followGroupCurrent = false;
    Step(brigade);
    EXPECT_EQ(nullptr, brigade.terrainProp.Get());
    EXPECT_EQ(RMEntityTerrainProp::StateEnded, Props().back()->GetState());
    EXPECT_FALSE(InCampFormation(brigade));
}

TEST_F(RMBrigadeCampProgressTest, ShouldCampWithoutAFireWhenTheRulesNameNoneOrOneThatCannotBeMade)
{
    // The empty string stands for rules without any campfire, the other for a campfire type that
    // is not defined yet. Both must leave the camp itself untouched.
    for (const std::string& fire : {std::string(), std::string("nosuchfire")})
    {
        std::vector<VX5EntitySpec> specs;
        if (!fire.empty())
            specs.push_back(VX5EntitySpec{.className = "terrainprop", .typeName = fire});
        Game().SetCampfireSpecs(specs);
        // The length of the name sets the brigades apart: the empty name gives x = 5, and the ten
        // letters of "nosuchfire" give x = 15.
        RMBrigade& brigade = Camper(2, VX5Vector(5.0f + static_cast<float>(fire.size()), 10.0f));
        Step(brigade);
        EXPECT_EQ(nullptr, brigade.terrainProp.Get()) << fire;
        EXPECT_TRUE(InCampFormation(brigade)) << fire;
        EXPECT_TRUE(Holds(brigade, Cmd::CommandCamp)) << fire;
        if (fire.empty())
            continue;
        // Once the type exists the next update lights it.
        Define("<entity><class>terrainprop</class><type>nosuchfire</type></entity>");
        // The failed attempt is not remembered. The camp order is still held, so a plain second
        // update tries again and succeeds.
        Step(brigade);
        EXPECT_NE(nullptr, brigade.terrainProp.Get());
    }
}

TEST_F(RMBrigadeCampProgressTest, ShouldEndTheCampWhenNoMemberCanCamp)
{
    RMBrigadeType& plain = DefineBrigadeType("plain", m_warrior);
    plain.formation[RMBrigade::CampFormationKind] = nullptr;
    RMBrigade& brigade = Brigade(plain, Red, 2, false);
    // The brigade counts as being at its place, so the missing fire can only come from its type
    // having no camp formation.
    brigade.followGroupCurrent = true;
    Order(brigade, "camp", nullptr);
    Step(brigade);
    EXPECT_FALSE(Holds(brigade, Cmd::CommandCamp));
    EXPECT_TRUE(Props().empty());
}

TEST_F(RMBrigadeCampProgressTest, ShouldLightFiresOnlyForTheMembersOfACampingLeaderThatHoldTheirGoal)
{
    // The leader has no units and is a dummy, so it stands only for the group. The order goes to
    // it and its members receive none of their own.
    RMBrigade& leader = Worker(0);
    leader.dummy = true;
    RMBrigade& holding = Worker(2, Red, VX5Vector(9.0f, 10.0f));
    RMBrigade& walking = Worker(2, Red, VX5Vector(11.0f, 10.0f));
    Link(leader, Dir::right, holding);
    Link(holding, Dir::right, walking);
    // The two members differ only in hasGoal, which therefore decides who gets a fire.
    holding.hasGoal = true;
    walking.hasGoal = false;
    Order(leader, "camp", nullptr);
    // Only the leader is updated, so the member's fire is lit from the leader's camp work. The
    // count of one below also shows that the leader lights none for itself.
    Step(leader);
    EXPECT_NE(nullptr, holding.terrainProp.Get());
    EXPECT_EQ(nullptr, walking.terrainProp.Get());
    EXPECT_EQ(1u, Props().size());
    EXPECT_FALSE(InCampFormation(holding)) << "a group's member keeps its group's formation";
    EXPECT_FALSE(InCampFormation(walking));
    EXPECT_TRUE(Holds(leader, Cmd::CommandCamp));
}

// ---- Construct and Destruct ----

enum class Holding
{
    Fort,
    Mine,
    Outpost,
    City,
};

class RMBrigadeConstructionTest : public RMBrigadeCampProgressTest
{
protected:
    // Gives every kind of holding one meaning of "stage": the building stage for the three sites
    // and the height of the walls for a city. The city case leaves the switch and is built below
    // it, so each path returns an object.
    RMCmdObject& Make(Holding holding, int32_t faction, float stage)
    {
        switch (holding)
        {
        case Holding::Fort:
            return Site<RMEntityFort>(faction, stage);
        case Holding::Mine:
            return Site<RMEntityMine>(faction, stage);
        case Holding::Outpost:
            return Site<RMEntityOutpost>(faction, stage);
        case Holding::City:
            break;
        }
        RMCity& city = City(faction, VX5Vector(10.0f, 10.0f));
        city.SetWalls(stage);
        return city;
    }
};

TEST_F(RMBrigadeConstructionTest, ShouldWorkOnAnotherSidesHoldingOnlyByTheForeignBuildingRules)
{
    struct Case
    {
        const char* command;
        Holding holding;
        float stage;
        bool works;
    };
    // The target is Blue's and the workers are Red's. Construct works on a fort at 0 but not at
    // 0.3, on a mine at 1.0 but not at 1.5, on an outpost at 0.6, and not on a city at 0.5.
    // Destruct works on the outpost alone.
    for (const Case& c : {Case{"construct", Holding::Fort, 0.0f, true}, Case{"construct", Holding::Fort, 0.3f, false},
                          Case{"construct", Holding::Mine, 1.0f, true}, Case{"construct", Holding::Mine, 1.5f, false},
                          Case{"construct", Holding::Outpost, 0.6f, true}, Case{"construct", Holding::City, 0.5f, false},
                          Case{"destruct", Holding::Fort, 0.0f, false}, Case{"destruct", Holding::Outpost, 0.5f, true},
                          Case{"destruct", Holding::Mine, 0.5f, false}})
    {
        RMCmdObject& target = Make(c.holding, Blue, c.stage);
        RMBrigade& brigade = Worker(10);
        Order(brigade, c.command, &target);
        Step(brigade);
        const std::string label = std::string(c.command) + " " + std::to_string(static_cast<int>(c.holding)) + " " +
                                  std::to_string(c.stage);
        // Refused work shows as a dropped command after the first step, so a null current command
        // means that the rules said no.
        EXPECT_EQ(c.works, brigade.currentCommand != nullptr) << label;
        // Building on a foreign building takes it over on the first working update.
        const bool taken = c.works && std::string(c.command) == "construct";
        // Destruct never changes the owner here: the outpost at 0.5 is worked on and still belongs
        // to Blue.
        EXPECT_EQ(taken ? Red : Blue, target.GetControllingFaction()) << label;
    }
}

TEST_F(RMBrigadeConstructionTest, ShouldBeginACitysWallsAndRecountItsSidesHoldingsWhenOrderedToBuild)
{
    struct Case
    {
        float walls;
        float expected;
    };
    // Walls at 0 are raised to 0.01, which marks them as begun. Walls at 0.5 are already begun and
    // must stay as they are.
    for (const Case& c : {Case{0.0f, 0.01f}, Case{0.5f, 0.5f}})
    {
        RMCity& city = Town(Red);
        city.SetWalls(c.walls);
        // The town has to be filed with its side before the count, so that the figure read next is
        // a baseline that already includes it.
        Side(Red).AddObject(city.GetGameListLink());
        Side(Red).CountHoldings();
        const uint32_t before = Side(Red).GetHomeRecruitsUsed();
        RMBrigade& brigade = Worker(10);
        // The command is built by hand and passed straight to ExecuteCommand, with no step
        // afterwards. The changes to walls and recruits therefore come from taking the order and
        // not from any work done.
        const std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateCommand(App(), "construct", nullptr, city.GetWorldPosition(), VX5Vector(), false);
        command->SetTarget(Game().FindCmdObjectById(city.GetID()));
        ASSERT_TRUE(brigade.ExecuteCommand(command.get())) << c.walls;
        EXPECT_FLOAT_EQ(c.expected, city.GetWalls()) << c.walls;
        // Walls begun take their share of the side's recruits at once.
        EXPECT_EQ(before + (c.walls > 0.0f ? 0u : 2u), Side(Red).GetHomeRecruitsUsed()) << c.walls;
        // Takes the town out again so that the next case's count starts without it.
        Side(Red).RemoveObject(city.GetGameListLink());
    }
}

TEST_F(RMBrigadeConstructionTest, ShouldEndWorkThatTheTargetRefusesOrThatMeleeInterrupts)
{
    struct Case
    {
        const char* command;
        uint32_t codeA;
        uint32_t codeB;
        float melee;
        bool works;
    };
    // Each code blocks one command only: codeA at 25 stops construct but lets destruct run, and
    // codeB at 26 does the reverse. The last two rows leave both codes at 0 and test the melee
    // limit, where 0.04 ends the work and 0.05 does not.
    for (const Case& c : {Case{"construct", 0, 26, 10.0f, true}, Case{"construct", 25, 0, 10.0f, false},
                          Case{"destruct", 25, 0, 10.0f, true}, Case{"destruct", 0, 26, 10.0f, false},
                          Case{"construct", 0, 0, 0.04f, false}, Case{"destruct", 0, 0, 0.05f, true}})
    {
        auto& site = Site<RMEntityFort>(Red, 0.5f);
        site.codeA = c.codeA;
        site.codeB = c.codeB;
        RMBrigade& brigade = Worker(10);
        brigade.meleeTimer = c.melee;
        Order(brigade, c.command, &site);
        Step(brigade);
        EXPECT_EQ(c.works, brigade.currentCommand != nullptr) << c.command << " " << c.codeA << " " << c.codeB << " " << c.melee;
    }
}

TEST_F(RMBrigadeConstructionTest, ShouldCountTheWorkersAndTheirEngineeringWeightOnTheTargetsWork)
{
    auto& site = Site<RMEntityFort>(Red, 0.5f);
    RMBrigade& leader = Worker(0);
    leader.dummy = true;
    std::vector<RMBrigade*> members;
    // Engineering levels 0, 2 and 3: bonuses 0.0, 0.25 and 0.5.
    for (const uint32_t level : {0u, 2u, 3u})
    {
        members.push_back(&Worker(10));
        members.back()->skillLevels[RMBrigade::SkillEngineering] = level;
    }
    Link(leader, Dir::right, *members[0]);
    Link(*members[0], Dir::right, *members[1]);
    Link(*members[1], Dir::right, *members[2]);
    Order(leader, "construct", &site);
    Step(leader);
    ASSERT_NE(nullptr, site.pendingCommand);
    EXPECT_EQ(Cmd::CommandConstruct, site.pendingCommand->GetCommand());
    EXPECT_EQ(30, site.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeBesiegers).GetInt());
    // Ten units at each bonus give 0 + 2.5 + 5 = 7.5, which is reported as 8. Rounding each member
    // first would also give 0 + 3 + 5 = 8, so this value does not tell the two apart.
    EXPECT_EQ(8, site.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeEngineering).GetInt());
    EXPECT_EQ(Red, site.pendingCommand->GetVariableValue(RMEntityCommandType::VariableFactionId).GetInt());

    // A member away from its place gives no work and is not counted.
    members[2]->followGroupCurrent = false;
    // The second step replaces the totals instead of adding to them: the workers drop from 30 to
    // 20, and the weight falls to 2.5, reported as 3.
    Step(leader);
    EXPECT_EQ(20, site.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeBesiegers).GetInt());
    EXPECT_EQ(3, site.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeEngineering).GetInt());
}
} // namespace
