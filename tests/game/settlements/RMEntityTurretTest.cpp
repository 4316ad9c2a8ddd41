// Tests of the turret: its construction and placement, its choice of target, its readiness and its shot.
#include "game/settlements/RMEntityTurret.h"

#include "game/brigades/RMBrigadeFieldFixture.h"
#include "game/brigades/RMBrigadeSiegeSupport.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "game/units/RMEntityMissile.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float CityRange = 20.0f;
constexpr float FortRange = 10.0f;
constexpr float UnitDamage = 5.0f;
constexpr int32_t OwnerFaction = 2;
constexpr int32_t Enemy = 1;

/*
 A turret stands at (10, 5) on the fixture's land, at rest facing +y, owned by a holding of
 faction 2 (a city unless a test says otherwise) that keeps patch (0, 0), in which the test's
 brigades are listed. A city's
 turret reaches 20, a fort's 10; a shot deals 5. Each brigade has one unit, standing exactly where
 the test puts it, with 20 health.
*/
class RMEntityTurretTest : public RMBrigadeFieldFixture
{
protected:
    // The sample turret's meshes, bones and type are defined before a test asks for a turret by
    // name. The rules are written here too because Place takes a turret's range from them: a
    // turret has range 5 when made and 20 once it is placed for a city.
    RMEntityTurretTest()
    {
        RMDefineSampleTurret(*App());
        SetRule("constcitycatapultrange", CityRange);
        SetRule("constfortcatapultrange", FortRange);
        SetRule("constcatapultunitdamage", UnitDamage);
        m_city.faction = OwnerFaction;
        m_city.worldPatches = {Patch(0, 0)};
    }
    // The turrets hold links into m_links, and members are destroyed only after this body has run.
    // Clearing the game's turret list here lets the turrets go while their owners' entries still
    // exist. The rules are global, so they are put back for the tests that follow.
    ~RMEntityTurretTest() override
    {
        Game().GetTurrets().clear();
        g_ruleConstants = m_savedRules;
    }

    static void SetRule(const char* name, float value)
    {
        // This writes straight into the global table, so a value stays for every later reader
        // until the destructor restores the saved copy.
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    RMCmdObject::Link LinkTo(RMCmdObject& object)
    {
        // Each call adds a new entry, so one object may be listed several times: in the skip tests
        // m_city is linked once as the turret's owner and once as the holder of a brigade.
        m_entries.push_back(m_links.push_back(&object));
        return RMCmdObject::Link(m_entries.back());
    }
    // A turret of the sample type placed at (10, 5) for the holding.
    RMEntityTurret& Turret(RMCmdObject& owner, float halfArc = Pi,
                           const VX5Vector& home = VX5Vector(0.0f, 1.0f))
    {
        // Create also enters the turret in the game's list, which is why a plain reference can be
        // returned and why the destructor clears that list.
        RMEntityTurret& turret = *RMEntityTurret::Create(Game(), RMSampleTurretSpec()).Get();
        // EXPECT is used since ASSERT needs a function that returns void. Every call lists the
        // owner anew, and the height offset is 0.
        EXPECT_TRUE(turret.Place(LinkTo(owner), VX5Vector(10.0f, 5.0f), 0.0f, halfArc, home));
        return turret;
    }
    RMEntityTurret& Turret() { return Turret(m_city); }
    // A cached brigade of the faction with one unit at the point, listed in patch (0, 0).
    RMSelfTypedBrigade& Target(int32_t faction, const VX5Vector& at)
    {
        // Centre, position and health are written after Cache(), so the test's own values stand
        // when the turret looks. The brigade is listed in patch (0, 0) by hand, whatever its
        // point, because the turret finds its targets through the patches of its holding.
        RMSelfTypedBrigade& brigade = Fighter(faction, at, 1);
        brigade.Cache();
        brigade.centre = at;
        RMEntityUnit& unit = UnitOf(brigade);
        unit.position = at;
        unit.hitPoints = 20.0f;
        Patch(0, 0)->AddCmdObject(&brigade);
        return brigade;
    }
    static RMEntityUnit& UnitOf(RMBrigade& brigade) { return *brigade.units.front().Live(); }
    // The target choice as it runs once the retarget timer has passed half a day.
    static void Retarget(RMEntityTurret& turret)
    {
        // Any value above 0.5 would do. AcquireTarget is called without Update, so the bow does
        // not turn and the turret stays out of view unless the test says otherwise.
        turret.retargetTimer = 1.0f;
        turret.AcquireTarget();
    }

    // Declared before m_links, so it is destroyed after the list that points to it.
    RMTestSiegeHolding m_city{App(), RMWorldObject::KindCity};

private:
    // Default member initialisers run before the constructor's body, so this copies the rules as
    // they were before SetRule changes them.
    decltype(g_ruleConstants) m_savedRules = g_ruleConstants;
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_links{nullptr};
    std::vector<VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>>::iterator> m_entries;
};

// Only VX5Exception is turned into text; any other exception passes through to the test framework
// and fails the test there. The answer for an action that throws nothing is a text as well, so a
// missing error shows up as a readable mismatch.
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& error)
    {
        return VX5ToNarrow(error.GetMessage());
    }
    return "(nothing thrown)";
}
} // namespace

TEST_F(RMEntityTurretTest, ShouldMakeItsMeshesAndAStoppedSkeletonAndStartAtRest)
{
    RMEntityTurret& turret = *RMEntityTurret::Create(Game(), RMSampleTurretSpec()).Get();
    // Both levels of detail, 0 and 1, must have a base and a bow.
    for (uint32_t detail = 0; detail < 2; ++detail)
    {
        ASSERT_NE(nullptr, turret.GetBaseMesh(detail));
        ASSERT_NE(nullptr, turret.GetBowMesh(detail));
    }
    EXPECT_EQ("turretbow", turret.GetBowMesh(0)->GetType()->GetSpec().typeName);
    ASSERT_NE(nullptr, turret.GetSkeleton());
    EXPECT_EQ(VX5EntitySkeleton::Stopped, turret.GetSkeleton()->GetPlayMode());
    EXPECT_TRUE(turret.IsKindOf(RMWorldObject::KindTurret));
    EXPECT_FALSE(turret.IsKindOf(RMWorldObject::KindWorldObject));
    // The top bit of a turret's ID is set; the other 31 bits are masked out and may hold anything.
    EXPECT_EQ(0x80000000u, turret.GetID() & 0x80000000u);
    // These are the values before Place. arcCos is the cosine of the half arc, so -1 is cos(pi), a
    // full circle; a half arc of pi / 2 gives 0, as the range test shows.
    EXPECT_FLOAT_EQ(5.0f, turret.range);
    EXPECT_FLOAT_EQ(-1.0f, turret.arcCos);
    EXPECT_FLOAT_EQ(-1.0f, turret.homeDir.x);
    EXPECT_TRUE(turret.transformDirty);
    EXPECT_EQ(RMEntityTurret::Armed, turret.mode);
    // Create leaves the turret with a link to its own entry in the game's list.
    EXPECT_EQ(turret.listLink.Get(), static_cast<RMWorldObject*>(&turret));
    EXPECT_EQ(0.0f, turret.GetSoundLayerLevel(RMEntityTurret::LayerBattleActions));
}

// One definition with a part that cannot be made. A mesh left out altogether is accepted, as the
// cases show, but a mesh that is named must exist, and a skeleton is required.
struct MissingPartCase
{
    // This becomes part of the test's name, where the framework accepts letters, digits and
    // underscores.
    const char* name;
    const char* keys;
    // The brackets hold the class name and the type name of the part that failed.
    const char* error;
};

class RMEntityTurretMissingParts : public RMEntityTurretTest,
                                   public testing::WithParamInterface<MissingPartCase>
{
};

TEST_P(RMEntityTurretMissingParts, ShouldRefuseATurretWhosePartCannotBeMade)
{
    const MissingPartCase& c = GetParam();
    const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), c.keys);
    // The type is a local, so nothing may still count as using it when the test ends. The delete
    // matters only if no error is thrown: the entity is then freed and the comparison fails.
    RMEntityTurretType type(App(), node.get());
    // Made as the entity manager makes entities, which counts a use and gives it back on failure.
    EXPECT_EQ(c.error, ErrorOf([&] { delete App()->GetEntityManager()->CreateFromType(&type); }));
    EXPECT_EQ(0, type.GetUseCount());
}

// In the second case no base mesh is given, yet the error is about the low bow, so the missing
// base was passed over. In the third the base can be made and the skeleton's key is absent, so
// both of its names are empty and the message ends in "(, )".
INSTANTIATE_TEST_SUITE_P(
    Parts, RMEntityTurretMissingParts,
    testing::Values(MissingPartCase{"base_mesh",
                                    "<basemeshent type=\"stringlist\">objectmesh, nosuchbase</basemeshent>"
                                    "<skeletonent type=\"stringlist\">skeleton, turretbones</skeletonent>",
                                    "Unable to create turret base mesh (objectmesh, nosuchbase)"},
                    MissingPartCase{"low_bow_mesh",
                                    "<bowmeshlowent type=\"stringlist\">objectmesh, nosuchbow</bowmeshlowent>"
                                    "<skeletonent type=\"stringlist\">skeleton, turretbones</skeletonent>",
                                    "Unable to create turret bow mesh (objectmesh, nosuchbow)"},
                    MissingPartCase{"skeleton",
                                    "<basemeshent type=\"stringlist\">objectmesh, turretbase</basemeshent>",
                                    "Unable to create turret skeleton (, )"}),
    [](const testing::TestParamInfo<MissingPartCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityTurretTest, ShouldRefuseAnUnknownTurretType)
{
    // This message puts the type name before the class name, the other way round from the messages
    // about parts.
    EXPECT_EQ(
        "Turret entity not found: nosuchturret, turret",
        ErrorOf([&]
                { RMEntityTurret::Create(Game(), {.className = "turret", .typeName = "nosuchturret"}); }));
    // A refused turret must leave no entry behind in the game's list.
    EXPECT_TRUE(Game().GetTurrets().empty());
}

TEST_F(RMEntityTurretTest, ShouldTakeItsRangeFromItsOwnersKind)
{
    RMTestSiegeHolding fort(App(), RMWorldObject::KindFort);
    for (const auto& [owner, range] : {std::pair{&m_city, CityRange}, std::pair{&fort, FortRange}})
    {
        RMEntityTurret& turret = Turret(*owner, Pi / 2.0f);
        EXPECT_FLOAT_EQ(range, turret.range);
        // The cosine of pi / 2 taken as a float is a tiny number and not exactly 0, hence the
        // tolerance.
        EXPECT_NEAR(0.0f, turret.arcCos, 1e-6f);
        EXPECT_FLOAT_EQ(Pi / 2.0f, turret.baseAngle);
        // The sample turret's base stands 2.2 above the owner's height offset.
        EXPECT_FLOAT_EQ(2.2f, turret.height);
        EXPECT_EQ(owner, turret.owner.Get());
    }
}

TEST_F(RMEntityTurretTest, ShouldMarkItsTransformsOnlyWhenTheHeightChanges)
{
    RMEntityTurret& turret = Turret();
    // A new turret starts out marked, so the mark is cleared first; otherwise the next check could
    // not tell whether SetHeightOffset had set it.
    turret.UpdateTransform();
    // Place was given offset 0, so this changes nothing and must leave the mark alone. The 1.5
    // below does change it, and the height becomes 2.2 + 1.5 = 3.7.
    turret.SetHeightOffset(0.0f);
    EXPECT_FALSE(turret.transformDirty);
    turret.SetHeightOffset(1.5f);
    EXPECT_TRUE(turret.transformDirty);
    EXPECT_FLOAT_EQ(3.7f, turret.height);
    EXPECT_FLOAT_EQ(1.5f, turret.GetHeightOffset());
}

TEST_F(RMEntityTurretTest, ShouldStandItsBowOnItsPivotTurnedAwayFromHome)
{
    RMEntityTurret& turret = Turret(m_city, Pi, VX5Vector(1.0f, 0.0f));
    turret.UpdateTransform();
    const VX5Matrix& base = turret.GetBaseMesh(0)->GetWorldMatrix();
    const VX5Matrix& bow = turret.GetBowMesh(0)->GetWorldMatrix();
    // The 3-D point of (10, 5) at height 2.2 is (5, 2.2, 10); the bow stands 0.2 higher.
    EXPECT_FLOAT_EQ(5.0f, base.m[3][0]);
    // Row 3 of a world matrix holds the position: the map's y goes to x, the height to y and the
    // map's x to z.
    EXPECT_FLOAT_EQ(10.0f, base.m[3][2]);
    EXPECT_FLOAT_EQ(2.2f, base.m[3][1]);
    EXPECT_FLOAT_EQ(2.4f, bow.m[3][1]);
    // Home along +x: the bow's yaw is pi, so its own z axis points back along -z.
    EXPECT_NEAR(-1.0f, bow.m[2][2], 1e-5f);
    // UpdateTransform clears the mark once both meshes have their matrices.
    EXPECT_FALSE(turret.transformDirty);
}

struct SkipCase
{
    const char* name;
    // Changes one thing about a brigade that would otherwise be a fit target. The link leads to
    // the city and is used by the case that puts the brigade into a container.
    std::function<void(RMSelfTypedBrigade&, RMCmdObject::Link)> spoil;
    // The brigade's own faction; for two of the cases this alone is the reason to spare it.
    int32_t faction;
};

class RMEntityTurretSkips : public RMEntityTurretTest, public testing::WithParamInterface<SkipCase>
{
};

TEST_P(RMEntityTurretSkips, ShouldNeverAimAtABrigadeItMustSpare)
{
    const SkipCase& c = GetParam();
    RMEntityTurret& turret = Turret();
    // The brigade stands 5 away, straight ahead, just where the next test shows a hostile one
    // being chosen. Whatever keeps the turret from aiming is therefore what the case changed.
    RMSelfTypedBrigade& brigade = Target(c.faction, VX5Vector(10.0f, 10.0f));
    c.spoil(brigade, LinkTo(m_city));
    Retarget(turret);
    EXPECT_EQ(nullptr, turret.GetTarget());
    EXPECT_FALSE(turret.readyToFire);
}

// Cases with an empty function rely on the faction: 0 is spared, and so is 2, the owner's own. In
// the last case an enemy brigade whose captor is faction 2 counts as the owner's.
INSTANTIATE_TEST_SUITE_P(
    Brigades, RMEntityTurretSkips,
    testing::Values(
        SkipCase{"hidden", [](RMSelfTypedBrigade& b, RMCmdObject::Link) { b.hidden = true; }, Enemy},
        SkipCase{"surrendered",
                 [](RMSelfTypedBrigade& b, RMCmdObject::Link)
                 { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); },
                 Enemy},
        SkipCase{"slave",
                 [](RMSelfTypedBrigade& b, RMCmdObject::Link) { b.SetCaptiveState(RMBrigade::CaptiveSlave); },
                 Enemy},
        SkipCase{"contained",
                 [](RMSelfTypedBrigade& b, RMCmdObject::Link holder) { b.containerLink = holder; }, Enemy},
        SkipCase{"faction_0", [](RMSelfTypedBrigade&, RMCmdObject::Link) {}, 0},
        SkipCase{"caravan",
                 [](RMSelfTypedBrigade& b, RMCmdObject::Link)
                 { b.OwnType().subclass = RMBrigadeType::SubclassCaravan; },
                 Enemy},
        SkipCase{"friendly", [](RMSelfTypedBrigade&, RMCmdObject::Link) {}, OwnerFaction},
        SkipCase{"captured_to_the_owner",
                 [](RMSelfTypedBrigade& b, RMCmdObject::Link) { b.captorFaction = OwnerFaction; }, Enemy}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityTurretTest, ShouldAimAtAHostileBrigadeInTheOpenAndBeReadyOutOfView)
{
    RMEntityTurret& turret = Turret();
    RMSelfTypedBrigade& brigade = Target(Enemy, VX5Vector(10.0f, 10.0f));
    Retarget(turret);
    EXPECT_EQ(&UnitOf(brigade), turret.GetTarget());
    // From (10, 5) to (10, 10) is 5 along +y, so the direction is (0, 1).
    EXPECT_FLOAT_EQ(5.0f, turret.targetDistance);
    EXPECT_FLOAT_EQ(1.0f, turret.targetDir.y);
    // A new choice sets the timer back to 0 from the 1 that Retarget gave it, and the next choice
    // has to wait half a day.
    EXPECT_FLOAT_EQ(0.0f, turret.retargetTimer);
    // Out of view the bow's facing does not count.
    EXPECT_TRUE(turret.readyToFire);
}

TEST_F(RMEntityTurretTest, ShouldPreferTheUnitNearestThreeQuartersOfItsRange)
{
    RMEntityTurret& turret = Turret();
    // Being near is no advantage: the aim is 0.75 * 20 = 15 away, so this unit at distance 3 loses
    // to the one at distance 16.
    Target(Enemy, VX5Vector(10.0f, 8.0f));
    Target(Enemy, VX5Vector(10.0f, 17.0f));
    RMSelfTypedBrigade& best = Target(Enemy, VX5Vector(10.0f, 21.0f));
    Retarget(turret);
    // Scores |3 - 15| = 12, |12 - 15| = 3 and |16 - 15| = 1.
    EXPECT_EQ(&UnitOf(best), turret.GetTarget());
    EXPECT_FLOAT_EQ(16.0f, turret.targetDistance);
}

TEST_F(RMEntityTurretTest, ShouldEndTheSearchAtAUnitAtThreeQuartersOfItsRange)
{
    RMEntityTurret& turret = Turret();
    // Both stand 15 away and score 0: the search ends at the first it visits, and a patch lists
    // the brigade entered last first.
    Target(Enemy, VX5Vector(10.0f, 20.0f));
    // The offset is (9, 12), and the root of 81 + 144 is exactly 15.
    RMSelfTypedBrigade& visitedFirst = Target(Enemy, VX5Vector(19.0f, 17.0f));
    Retarget(turret);
    EXPECT_EQ(&UnitOf(visitedFirst), turret.GetTarget());
}

TEST_F(RMEntityTurretTest, ShouldNeverChooseAUnitBeyondItsRangeThoughItsBrigadeReachesIn)
{
    RMEntityTurret& turret = Turret();
    RMSelfTypedBrigade& brigade = Target(Enemy, VX5Vector(10.0f, 25.5f));
    // The unit is 20.5 away, but with a radius of 5 the brigade's edge is at 15.5, inside the
    // range of 20. The brigade is near enough to be looked into, and its unit must still be turned
    // down on its own distance.
    brigade.radius = 5.0f;
    Retarget(turret);
    EXPECT_EQ(nullptr, turret.GetTarget());
}

TEST_F(RMEntityTurretTest, ShouldChooseOnlyWithinItsArc)
{
    // A quarter turn either side of +y: a unit behind the turret is out of the arc.
    RMEntityTurret& narrow = Turret(m_city, Pi / 4.0f);
    // The unit's direction is (0, -1), whose dot product with home is -1. That is below cos(pi /
    // 4), about 0.71, but not below the wide turret's cos(pi) = -1.
    RMSelfTypedBrigade& behind = Target(Enemy, VX5Vector(10.0f, 1.0f));
    Retarget(narrow);
    EXPECT_EQ(nullptr, narrow.GetTarget());
    // With half arc pi every direction is inside.
    RMEntityTurret& wide = Turret(m_city, Pi);
    Retarget(wide);
    EXPECT_EQ(&UnitOf(behind), wide.GetTarget());
}

TEST_F(RMEntityTurretTest, ShouldKeepAFitTargetAndDropOneThatChangedSidesAtTheNextChoice)
{
    RMEntityTurret& turret = Turret();
    // At distance 3 this scores 12, while the one added later stands 15 away and scores 0. It
    // would win any fresh search, so keeping the first shows that no search is made while the
    // target is fit.
    RMSelfTypedBrigade& first = Target(Enemy, VX5Vector(10.0f, 8.0f));
    Retarget(turret);
    ASSERT_EQ(&UnitOf(first), turret.GetTarget());
    // A better unit appears: the fit target stays, and the timer is not reset.
    RMSelfTypedBrigade& better = Target(Enemy, VX5Vector(10.0f, 20.0f));
    Retarget(turret);
    EXPECT_EQ(&UnitOf(first), turret.GetTarget());
    EXPECT_FLOAT_EQ(1.0f, turret.retargetTimer);
    // Within half a day of the last choice nothing is looked at again.
    first.captorFaction = OwnerFaction;
    // 0.4 is under half a day, so the target stays although its captor is now the turret's own
    // side.
    turret.retargetTimer = 0.4f;
    turret.AcquireTarget();
    EXPECT_EQ(&UnitOf(first), turret.GetTarget());
    // Past half a day the target is tested again, fails because of its captor and is dropped; the
    // search then finds the other unit in the same call.
    Retarget(turret);
    EXPECT_EQ(&UnitOf(better), turret.GetTarget());
}

TEST_F(RMEntityTurretTest, ShouldDropItsTargetAndStandIdleInModeTwo)
{
    RMEntityTurret& turret = Turret();
    Target(Enemy, VX5Vector(10.0f, 10.0f));
    // A target is taken first, so that the idle mode has something to drop.
    Retarget(turret);
    turret.mode = RMEntityTurret::Idle;
    turret.inView = true;
    // Update clears the target, its distance and the readiness together, and after that Fire has
    // to refuse.
    turret.Update(0.1f);
    EXPECT_EQ(nullptr, turret.GetTarget());
    EXPECT_FLOAT_EQ(0.0f, turret.targetDistance);
    EXPECT_FALSE(turret.readyToFire);
    EXPECT_FLOAT_EQ(1.2566371f, turret.targetPitch);
    EXPECT_FALSE(turret.Fire());
}

TEST_F(RMEntityTurretTest, ShouldBeReadyInViewOnlyOnceItsBowFacesTheTarget)
{
    RMEntityTurret& turret = Turret(m_city, Pi, VX5Vector(1.0f, 0.0f));
    Target(Enemy, VX5Vector(10.0f, 10.0f));
    // In view the bow must be seen to point at its target before it shoots, so facing becomes part
    // of the readiness.
    turret.inView = true;
    turret.retargetTimer = 1.0f;
    // No time passes, so the target is chosen but the bow has not moved: facing (1, 0) and target
    // direction (0, 1) have a dot product of 0.
    turret.Update(0.0f);
    ASSERT_NE(nullptr, turret.GetTarget());
    // The bow still points along +x, a quarter turn off the target: neither ready nor firing.
    EXPECT_FALSE(turret.readyToFire);
    EXPECT_FALSE(turret.Fire());
    // The pivot sound is at full level while the bow still has to turn.
    EXPECT_FLOAT_EQ(1.0f, turret.GetSoundLayerLevel(RMEntityTurret::LayerTurretPivot));
    // Turned onto the target it is ready.
    turret.facing = turret.targetDir;
    // Facing and yaw describe the same turn and are set together. The AcquireTarget that follows
    // works out the readiness again for the target already held.
    turret.yaw = turret.targetYaw;
    turret.AcquireTarget();
    EXPECT_TRUE(turret.readyToFire);
}

TEST_F(RMEntityTurretTest, ShouldDealItsDamageLessTheMissileDefenceAndStampTheShot)
{
    Game().GetGameTime().SetDay(12.0f);
    RMEntityTurret& turret = Turret();
    RMSelfTypedBrigade& brigade = Target(Enemy, VX5Vector(10.0f, 10.0f));
    brigade.OwnType().consts[RMBrigadeType::ConstMissileDefence] = 0.2f;
    Retarget(turret);
    // Counted before the shot, so the checks below depend on the difference and not on what the
    // game already holds.
    const size_t missiles = Game().GetMissiles().size();

    EXPECT_TRUE(turret.Fire());
    // A defence of 0.2 takes a fifth off the damage: 5 * (1 - 0.2) = 4, which leaves 16.
    EXPECT_FLOAT_EQ(20.0f - 4.0f, UnitOf(brigade).hitPoints);
    EXPECT_FLOAT_EQ(12.0f, turret.lastShotDay);
    EXPECT_EQ(VX5EntitySkeleton::PlayOnce, turret.GetSkeleton()->GetPlayMode());
    EXPECT_FLOAT_EQ(1.0f, turret.GetSoundLayerLevel(RMEntityTurret::LayerBattleActions));
    // Neither the turret nor the unit is in view: no missile is shown.
    EXPECT_EQ(missiles, Game().GetMissiles().size());
    // In view a missile flies.
    turret.inView = true;
    turret.facing = turret.targetDir;
    // The day is still 12, the day of the first shot, so Fire itself does not hold back a second
    // shot on the same day.
    EXPECT_TRUE(turret.Fire());
    EXPECT_EQ(missiles + 1, Game().GetMissiles().size());
}

TEST_F(RMEntityTurretTest, ShouldAnswerTrueOnceTheDamageIsDealtWithoutAMissileType)
{
    const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
        App(), "<missileent type=\"stringlist\">missile, nosuchstone</missileent>"
               "<skeletonent type=\"stringlist\">skeleton, turretbones</skeletonent>");
    RMEntityTurretType type(App(), node.get());
    // The entity manager counts a use when it makes an entity. This turret is made with new, so
    // the use is counted by hand.
    type.IncrementUseCount();
    RMEntityTurret& turret = *Game().AddTurret(new RMEntityTurret(&type)).Get();
    turret.Place(LinkTo(m_city), VX5Vector(10.0f, 5.0f), 0.0f, Pi, VX5Vector(0.0f, 1.0f));
    RMSelfTypedBrigade& brigade = Target(Enemy, VX5Vector(10.0f, 10.0f));
    Retarget(turret);
    turret.inView = true;
    turret.facing = turret.targetDir;
    // The turret is in view, so a missile would be expected here; the count stays the same because
    // its type cannot be found.
    const size_t missiles = Game().GetMissiles().size();

    EXPECT_TRUE(turret.Fire());
    // This brigade has no missile defence set, so the full 5 is taken from 20.
    EXPECT_FLOAT_EQ(15.0f, UnitOf(brigade).hitPoints);
    EXPECT_EQ(missiles, Game().GetMissiles().size());
    // The type is a local and goes before the fixture's destructor runs, so the turret that uses
    // it has to be removed here.
    Game().GetTurrets().clear();
}

TEST_F(RMEntityTurretTest, ShouldKillAUnitWhoseHealthIsBelowTheDamageAndChooseAgainAtOnce)
{
    RMEntityTurret& turret = Turret();
    // At distance 15 this scores 0 and is chosen first, while the other, at distance 3, scores 12.
    RMSelfTypedBrigade& weak = Target(Enemy, VX5Vector(10.0f, 20.0f));
    RMSelfTypedBrigade& next = Target(Enemy, VX5Vector(10.0f, 8.0f));
    UnitOf(weak).hitPoints = 4.0f;
    Retarget(turret);
    ASSERT_EQ(&UnitOf(weak), turret.GetTarget());

    EXPECT_TRUE(turret.Fire());
    // A kill takes off more than the shot's damage: the health falls by 55, from 4 to -51.
    EXPECT_FLOAT_EQ(-51.0f, UnitOf(weak).hitPoints);
    // Fire makes the new choice itself, without waiting for the half day to pass.
    EXPECT_EQ(&UnitOf(next), turret.GetTarget());
    EXPECT_FLOAT_EQ(0.0f, turret.retargetTimer);
}

TEST_F(RMEntityTurretTest, ShouldNotFireBeyondItsRangeAndSlack)
{
    RMEntityTurret& turret = Turret();
    RMSelfTypedBrigade& brigade = Target(Enemy, VX5Vector(10.0f, 20.0f));
    Retarget(turret);
    // The unit walks off to 21.5: kept until the next choice, but out of reach.
    UnitOf(brigade).position = VX5Vector(10.0f, 26.5f);
    // The choice has just been made, so this call keeps the target and only measures it again:
    // 26.5 - 5 = 21.5, beyond the range of 20 and its slack.
    turret.AcquireTarget();
    EXPECT_FALSE(turret.readyToFire);
    EXPECT_FALSE(turret.Fire());
    // Now the distance is 21, still more than 20 but within the slack, so the shot is allowed.
    UnitOf(brigade).position = VX5Vector(10.0f, 26.0f);
    turret.AcquireTarget();
    EXPECT_TRUE(turret.Fire());
}

TEST_F(RMEntityTurretTest, ShouldTurnItsBowOntoTheTargetEitherWayRoundInView)
{
    // The bow starts along +x with the target a quarter turn to one side and then to the other, at
    // (10, 9) and at (10, 1).
    for (const float side : {1.0f, -1.0f})
    {
        SCOPED_TRACE(side);
        RMEntityTurret& turret = Turret(m_city, Pi, VX5Vector(1.0f, 0.0f));
        RMSelfTypedBrigade& brigade = Target(Enemy, VX5Vector(10.0f, 5.0f + 4.0f * side));
        turret.inView = true;
        turret.retargetTimer = 1.0f;
        // The limit of 40 frames ends the loop if the bow never comes round, and the check on
        // readyToFire below then fails.
        for (int frame = 0; frame < 40 && !turret.readyToFire; ++frame)
        {
            Game().GetGameTime().Advance(100.0f);
            turret.Update(0.0f);
        }
        EXPECT_EQ(&UnitOf(brigade), turret.GetTarget());
        EXPECT_TRUE(turret.readyToFire);
        EXPECT_NEAR(side * Pi / 2.0f, turret.targetYaw, 1e-5f);
        // Ready does not mean exactly on target: a dot product of 0.95 is an angle of about 18
        // degrees.
        EXPECT_GT(turret.facing.Dot(turret.targetDir), 0.95f);
        // Both targets stand 4 away and score 11, so the first one, if left in the patch, would
        // compete with the second for the next turret.
        Patch(0, 0)->RemoveCmdObject(&brigade);
    }
}
