// Tests of the unit cache: unit entities made where the collision objects stand, linked units, merged generals bound to their units, and every error of caching with what it leaves.
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMFormationPointSupport.h"
#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnitPrototype.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
/*
 Brigades of types of their own at (10, 10) on the land of the patch grid, in a line formation
 (kind 1) of box slots. The entity manager holds the unit type "mount"; the fixture's own unit
 types are "plain", a general's and a "rider" linked to a mount.
*/
class RMBrigadeCacheTest : public RMUnitFixture
{
protected:
    RMBrigadeCacheTest()
    {
        Box(1, 0x1, 0.0f, 0.0f, 34.56f, 34.56f);
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        // Static, because the entity manager is handed its address: the prototype must outlive
        // this constructor. The check before registering keeps a manager that already knows the
        // class keyword from getting it twice.
        static RMEntityUnitPrototype unitPrototype;
        VX5EntityManager& entities = *App()->GetEntityManager();
        if (!entities.HasPrototype(RMEntityUnitPrototype::ClassKeyword))
            entities.RegisterPrototype(&unitPrototype, RMEntityUnitPrototype::ClassKeyword);
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(
            App(), "<entity><class>unit</class><type>mount</type><mode><id>foot</id><action actiontype=\"Idle\"/></mode></entity>");
        // Called for its effect on the node, not its result: it makes the entity element the
        // current child, which the next line hands to the entity manager.
        root->FirstChild("entity");
        entities.CreateTypeFromNode(root->CurrentChild(), false);
        m_plain = &Type();
        m_general = &Type("", true, "<general>true</general>");
        // The rider names its mount by class and type only, and the link is resolved when a rider
        // is cached. The type "mount" therefore has to be in the entity manager by then.
        m_rider = &Type("", true, LinkTo("unit", "mount"));
    }
    ~RMBrigadeCacheTest() override
    {
        // The brigades let their units and formations go before the formation type goes.
        Game().ClearUnits();
        // This body runs before the members are destroyed, so m_line still exists while the
        // brigades, whose types point at it, are let go.
        m_brigades.clear();
    }

    // Gives the definition text of one hinged link. The class and type are joined by a comma and a
    // space, as in "unit, mount", and the error for an unknown link shows them in the same form.
    static std::string LinkTo(const std::string& className, const std::string& typeName)
    {
        return "<linkedunit><unitent type=\"stringlist\">" + className + ", " + typeName +
               "</unitent><linktype>hinge</linktype></linkedunit>";
    }
    // An uncached brigade with one entry per unit type given, in a line formation.
    RMSelfTypedBrigade& Uncached(const std::vector<RMEntityUnitType*>& unitTypes, int32_t subclass = 0)
    {
        // Starts with no units of its own, so that the entries added below are exactly the types
        // asked for, in that order. The tests rely on entry i being unitTypes[i].
        RMSelfTypedBrigade& brigade = Brigade(0);
        brigade.AssignID(0xFFFF, 0x10000);
        RMBrigadeType& type = brigade.OwnType();
        type.subclass = subclass;
        // A plain pointer: the fixture keeps ownership of the formation type, which must outlive
        // the brigade.
        type.formation[1] = m_line.get();
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        brigade.SetPosition(VX5Vector(10.0f, 10.0f));
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.InitUnits();
        for (RMEntityUnitType* unitType : unitTypes)
            brigade.units.emplace_back(unitType);
        // Comes after the entries are added, since the formation is arranged for the units the
        // brigade has. Tests read the slot points before caching.
        brigade.ArrangeFormation(false);
        return brigade;
    }
    static VX5Vector PointOf(const RMBrigade& brigade, uint32_t k) { return RMFormationPointOf(brigade, k); }
    // Links the two both ways. A merged general reaches its holder through containerLink, and the
    // holder reaches what it holds through contents, so the order of Hold calls is the order of
    // the generals in the list.
    static void Hold(RMBrigade& holder, RMBrigade& held)
    {
        holder.contents.push_back(RMCmdObject::Link(held.gameListLink));
        held.containerLink = RMCmdObject::Link(holder.gameListLink);
    }
    // A collision system for the brigade with objects of the ids, each at its own point.
    RMCollisionSystem& CollisionObjects(RMBrigade& brigade, const std::vector<uint32_t>& ids)
    {
        brigade.collisionObject = Game().GetCollisionManager().CreateSystem();
        RMCollisionSystem& system = *brigade.collisionObject.Get();
        // Object k stands at (5 + k, 20), so object 2 is at (7, 20), away from the brigade at (10,
        // 10). An empty list leaves an empty system for the test to fill itself.
        for (const uint32_t id : ids)
            system.AddObject(id, VX5Vector(5.0f + static_cast<float>(id), 20.0f), nullptr, 0.3f, 1, 0);
        return system;
    }
    static std::vector<RMEntityUnit*> LiveUnits(const RMBrigade& brigade)
    {
        // Keeps the places of the entries: element i belongs to entry i, and is null where that
        // entry has no live unit. Two results can thus be compared to see whether the same unit
        // objects are still in place.
        std::vector<RMEntityUnit*> live;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            live.push_back(entry.Live());
        return live;
    }
    // Narrows the thrown text so that it can be compared with the std::string messages of the
    // error cases.
    static std::string ErrorOf(const std::function<void()>& action) { return VX5ToNarrow(ThrownMessage(action)); }

    // Declared before m_line, which is built from its definition, so it is also destroyed after
    // it.
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    RMEntityUnitType* m_plain = nullptr;
    RMEntityUnitType* m_general = nullptr;
    RMEntityUnitType* m_rider = nullptr;
};

TEST_F(RMBrigadeCacheTest, ShouldMakeEachUnitWhereItsCollisionObjectStandsAndThenEndTheSystem)
{
    RMSelfTypedBrigade& brigade = Uncached({m_plain, m_plain, m_plain});
    // Object i stands on the point of position 2 - i: made there, unit i takes that position.
    // (Made at pos, all three would tie and take the positions in list order.)
    RMCollisionSystem& system = CollisionObjects(brigade, {});
    // Reverses the line: object 0 stands on point 2, object 1 on point 1 and object 2 on point 0.
    // The expected slots are therefore 2, 1, 0, which list order alone could not give.
    for (uint32_t i = 0; i < 3; ++i)
        system.AddObject(i, PointOf(brigade, 2 - i), nullptr, 0.3f, 1, 0);

    brigade.Cache();

    ASSERT_TRUE(brigade.IsCached());
    std::vector<uint32_t> slots;
    for (RMEntityUnit* unit : LiveUnits(brigade))
    {
        ASSERT_NE(nullptr, unit);
        slots.push_back(unit->formationSlot);
        const VX5Vector place = unit->GetFormationSlotWorldPos();
        EXPECT_NEAR(place.x, unit->position.x, 1e-4f) << "then placed in the formation";
        EXPECT_NEAR(place.y, unit->position.y, 1e-4f);
    }
    EXPECT_EQ((std::vector<uint32_t>{2, 1, 0}), slots);
    EXPECT_EQ(RMCollisionSystem::StateReleased, system.GetState());
    EXPECT_NE(&system, brigade.collisionObject.Get()) << "a footprint of the units replaces it";
}

TEST_F(RMBrigadeCacheTest, ShouldChangeOnlyTheCacheTimeWhenCachedAgain)
{
    RMSelfTypedBrigade& brigade = Uncached({m_plain, m_rider});
    Game().GetGameTime().SetDay(1.0f);
    brigade.Cache();
    const std::vector<RMEntityUnit*> units = LiveUnits(brigade);
    // Three units are listed here, the plain one, the rider and the rider's mount, although the
    // brigade has two entries. A second caching that made units again would raise the number.
    const size_t listed = Game().GetUnits().size();
    Game().GetGameTime().SetDay(4.0f);
    brigade.Cache();
    EXPECT_EQ(4.0f, brigade.cacheTime);
    EXPECT_EQ(units, LiveUnits(brigade));
    EXPECT_EQ(listed, Game().GetUnits().size());
}

TEST_F(RMBrigadeCacheTest, ShouldGiveARiderItsMountAndDestroyBothOnRelease)
{
    RMSelfTypedBrigade& brigade = Uncached({m_rider, m_plain});
    brigade.Cache();
    RMEntityUnit* rider = LiveUnits(brigade)[0];
    // The mount is reached only through its rider: it has no entry in the brigade, yet it counts
    // among the game's units. Hence two entries and three units further down.
    ASSERT_EQ(1u, rider->linkedUnits.size());
    RMEntityUnit* mount = rider->linkedUnits[0].unit.Get();
    ASSERT_NE(nullptr, mount);
    EXPECT_EQ("mount", mount->GetType()->GetTypeName());
    EXPECT_EQ(rider, mount->carrierLink.Get()) << "the rider carries it";
    EXPECT_EQ(&brigade, mount->GetBrigade());
    // The link points at the type's own specification rather than a copy, so the entity type found
    // for one rider is there for the next.
    EXPECT_EQ(m_rider->linkedunits[0].get(), rider->linkedUnits[0].definition);
    EXPECT_NE(nullptr, m_rider->linkedunits[0]->foundType) << "found once, kept in the specification";
    EXPECT_TRUE(LiveUnits(brigade)[1]->linkedUnits.empty()) << "a type without links";
    EXPECT_EQ(3u, Game().GetUnits().size());

    brigade.ReleaseCache();
    EXPECT_TRUE(Game().GetUnits().empty()) << "the mount goes with its rider";
}

TEST_F(RMBrigadeCacheTest, ShouldBindTwoMergedGeneralsToTwoGeneralUnitsInListOrder)
{
    RMSelfTypedBrigade& holder = Uncached({m_general, m_plain, m_general});
    RMSelfTypedBrigade& first = Uncached({m_general}, RMBrigadeType::SubclassGeneral);
    RMSelfTypedBrigade& second = Uncached({m_general}, RMBrigadeType::SubclassGeneral);
    Hold(holder, first);
    Hold(holder, second);

    Game().GetGameTime().SetDay(2.0f);
    // Only the first general is cached by the test. The call goes up to the holder, which makes
    // its three units and then binds both generals, so the second ends up cached as well.
    first.Cache();
    EXPECT_TRUE(holder.IsCached()) << "a merged general caches its holder";
    EXPECT_TRUE(first.IsCached());
    EXPECT_TRUE(second.IsCached());
    const std::vector<RMEntityUnit*> held = LiveUnits(holder);
    EXPECT_EQ(held[0], LiveUnits(first)[0]);
    // The plain unit at entry 1 is passed over, and the second general gets entry 2 because entry
    // 0 is already taken by the first.
    EXPECT_EQ(held[2], LiveUnits(second)[0]);
    EXPECT_EQ(3u, Game().GetUnits().size()) << "the generals share the holder's units";

    Game().GetGameTime().SetDay(3.0f);
    // Caching again takes the same way up to the holder: both times move from day 2 to day 3,
    // while the units stay the same objects.
    first.Cache();
    EXPECT_EQ(3.0f, first.cacheTime);
    EXPECT_EQ(3.0f, holder.cacheTime);
    EXPECT_EQ(held, LiveUnits(holder));
    EXPECT_EQ(3u, Game().GetUnits().size());
}

TEST_F(RMBrigadeCacheTest, ShouldCacheTroopsAboard)
{
    RMSelfTypedBrigade& ship = Uncached({m_plain});
    // With this set, what the ship holds is carried rather than merged. The ship has no general
    // unit, so binding the carried general to one of its units could not work.
    ship.OwnType().carrytroops = true;
    ship.region = Game().FindPathRegionAt(ship.pos);
    RMSelfTypedBrigade& troops = Uncached({m_plain, m_plain});
    RMSelfTypedBrigade& carriedGeneral = Uncached({m_general}, RMBrigadeType::SubclassGeneral);
    Hold(ship, troops);
    Hold(ship, carriedGeneral);
    ship.Cache();
    EXPECT_TRUE(troops.IsCached());
    EXPECT_TRUE(carriedGeneral.IsCached()) << "a general carried, not merged, caches its own unit";
    EXPECT_NE(nullptr, LiveUnits(carriedGeneral)[0]);
}

// Needed because the two types refer to each other: the case's functions take the fixture, and the
// fixture is parametrised by the case.
class RMBrigadeCacheErrors;

// An error of caching, how the brigades are arranged for it and how many units caching made before it.
struct CacheErrorCase
{
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    // Run inside the test, because the cases are built before a fixture exists. It returns the
    // brigade to cache, which may be the holder or the held one.
    std::function<RMBrigade&(RMBrigadeCacheErrors&)> arrange;
    // A function rather than a text, since some messages contain an id that is known only once the
    // brigades have been made.
    std::function<std::string(const RMBrigade&)> message;
    size_t unitsLeft;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test. The using lines make protected helpers public for the
// cases' lambdas, which are not members.
class RMBrigadeCacheErrors : public RMBrigadeCacheTest, public testing::WithParamInterface<CacheErrorCase>
{
public:
    using RMBrigadeCacheTest::CollisionObjects;
    using RMBrigadeCacheTest::Hold;
    using RMBrigadeCacheTest::LinkTo;
    using RMBrigadeCacheTest::Uncached;
    RMEntityUnitType& Plain() { return *m_plain; }
    RMEntityUnitType& General() { return *m_general; }
    // Making this type succeeds; the unknown name is noticed only on caching. In its case two
    // units are left, the plain one before it and the one whose link failed, and the third entry
    // is never reached.
    RMEntityUnitType& LinkedToNothing() { return Type("", true, LinkTo("unit", "nosuchmount")); }
};

TEST_P(RMBrigadeCacheErrors, ShouldRaiseItsMessageLeaveWhatWasMadeAndStayUncached)
{
    RMBrigade& brigade = GetParam().arrange(*this);
    EXPECT_EQ(GetParam().message(brigade), ErrorOf([&] { brigade.Cache(); }));
    EXPECT_FALSE(brigade.IsCached());
    // Nothing is rolled back after an error: units made before it stay in the game's list,
    // although the brigade does not count as cached.
    EXPECT_EQ(GetParam().unitsLeft, Game().GetUnits().size());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RMBrigadeCacheErrors,
    testing::Values(
        CacheErrorCase{"MergedGeneralAndHolderDiffer",
                       [](RMBrigadeCacheErrors& f) -> RMBrigade&
                       {
                           RMBrigade& holder = f.Uncached({&f.General()});
                           RMBrigade& general = f.Uncached({&f.General()}, RMBrigadeType::SubclassGeneral);
                           f.Hold(holder, general);
                           // Sets the flag alone, without caching, so the holder claims to be
                           // cached while its general is not. The mismatch is found before a unit
                           // is made, hence 0 left.
                           holder.SetFlag(RMBrigade::FlagCached, true);
                           return general;
                       },
                       [](const RMBrigade&)
                       {
                           return std::string(
                               "Error caching merged general. Cache status of general and container don't match.");
                       },
                       0},
        CacheErrorCase{"NoCollisionObjectForAUnit",
                       [](RMBrigadeCacheErrors& f) -> RMBrigade&
                       {
                           RMBrigade& brigade = f.Uncached({&f.Plain(), &f.Plain(), &f.Plain()});
                           // Objects 0 and 1 serve the first two units, and unit 2 finds none. All
                           // three units exist by then, so 3 are left.
                           f.CollisionObjects(brigade, {0, 1});
                           return brigade;
                       },
                       [](const RMBrigade& b)
                       {
                           return VX5FormatString("Error caching brigade (%d). Unit 2 does not have a collision obj.",
                                                  static_cast<int32_t>(b.GetID()));
                       },
                       3},
        CacheErrorCase{"UnknownLinkedUnit",
                       [](RMBrigadeCacheErrors& f) -> RMBrigade&
                       { return f.Uncached({&f.Plain(), &f.LinkedToNothing(), &f.Plain()}); },
                       [](const RMBrigade&) { return std::string("Unable to created linked unit. Unknown entity: unit, nosuchmount"); },
                       2},
        CacheErrorCase{"MergedGeneralOfTwoUnits",
                       [](RMBrigadeCacheErrors& f) -> RMBrigade&
                       {
                           // The holder has general units enough for both entries, so it is the
                           // size of the merged brigade that fails, after the holder's two units
                           // were made.
                           RMBrigade& holder = f.Uncached({&f.General(), &f.General()});
                           RMBrigade& general =
                               f.Uncached({&f.General(), &f.General()}, RMBrigadeType::SubclassGeneral);
                           f.Hold(holder, general);
                           return holder;
                       },
                       [](const RMBrigade& holder)
                       {
                           // The holder is the brigade cached, but the message names the general,
                           // so its id is fetched through the holder's contents. These link to the
                           // base object type, hence the cast.
                           const auto* general = dynamic_cast<const RMBrigade*>(holder.contents.front().Get());
                           return VX5FormatString("General brigade size != 1. ID:%d, Units:2",
                                                  static_cast<int32_t>(general->GetID()));
                       },
                       2},
        CacheErrorCase{"MergedGeneralWithoutItsUnit",
                       [](RMBrigadeCacheErrors& f) -> RMBrigade&
                       {
                           RMBrigade& holder = f.Uncached({&f.Plain(), &f.General()});
                           // The merged brigade's only entry is of the plain type. The holder has
                           // a plain and a general unit, yet neither is accepted as a match, and
                           // both remain after the error.
                           RMBrigade& general = f.Uncached({&f.Plain()}, RMBrigadeType::SubclassGeneral);
                           f.Hold(holder, general);
                           return holder;
                       },
                       [](const RMBrigade&) { return std::string("Unable to cache merged general. Unit not found."); },
                       2}),
    [](const testing::TestParamInfo<CacheErrorCase>& info) { return info.param.name; });

} // namespace
