// Tests of the brigade's formations: the world places, facings and side axes of formation points, the lookups, the formation size, turning, the preview formation, the follow state and the game's preview list.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityFormationType.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/2d/VX5StaticPoly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;
using Kind = RMFormationManager::PosType;

class RMBrigadeFormationsTest : public RMBrigadeFixture
{
protected:
    // Brigades made here share one type, so a change to that type would show in each of them. A
    // dummy serves in these tests as the leader of a group.
    RMBrigade& Plain(bool isDummy = false)
    {
        RMBrigade& brigade = BrigadeOf(PlainType());
        brigade.dummy = isDummy;
        return brigade;
    }
    RMBrigadeType& PlainType()
    {
        // Made on first use and reused afterwards. Its one formation, the line, is kind 1, the
        // number the preview tests pass.
        if (m_plain == nullptr)
            m_plain = &KeptType("<formation>Line formationbox line</formation>");
        return *m_plain;
    }
    // Layer 0 holds the actual group and layer 1 the grouping of the preview. A member that is to
    // be asked about in both layers has to be linked twice.
    static void Link(RMBrigade& from, Dir dir, RMBrigade& to, uint32_t layer = 0)
    {
        from.formationManager.Link(dir, layer, to.GetAnchorLink());
    }
    // Makes a line of count positions from the loaded type, whatever the number of units in a
    // brigade. The caller owns it and normally hands it on to SetFormation.
    std::unique_ptr<RMEntityFormation> Line(uint32_t count) const
    {
        auto* type = dynamic_cast<RMEntityFormationType*>(EntityType("formationbox", "line"));
        EXPECT_NE(nullptr, type);
        return std::unique_ptr<RMEntityFormation>(type->CreateFormation(count));
    }
    // Forward counts along the facing and lateral along the side axis, which is (-y, x) of the
    // facing: for a facing of (0, 1), a positive lateral goes towards -x. The start value of -99
    // makes it show if the call leaves its output unwritten.
    static VX5Vector Pos(const RMBrigade& brigade, uint32_t kind, float forward, float lateral,
                         const VX5Vector* origin = nullptr, const VX5Vector* facing = nullptr,
                         uint32_t layer = 0)
    {
        VX5Vector out(-99.0f, -99.0f);
        brigade.GetFormationPos(out, kind, layer, forward, lateral, origin, facing);
        return out;
    }
    // Asks at forward 0 and lateral 0 in layer 0. On a curved or multi-part path another distance
    // could give another facing, so a test that needs one must call the brigade directly.
    static VX5Vector DirOf(const RMBrigade& brigade, uint32_t kind, const VX5Vector* facing = nullptr)
    {
        VX5Vector out(-99.0f, -99.0f);
        brigade.GetFormationDir(out, kind, 0, 0.0f, 0.0f, facing);
        return out;
    }
    static VX5Vector SideOf(const RMBrigade& brigade, uint32_t kind, const VX5Vector* facing = nullptr)
    {
        VX5Vector out(-99.0f, -99.0f);
        brigade.GetFormationSide(out, kind, 0, 0.0f, 0.0f, facing);
        return out;
    }
    // A straight chain of one segment from start to end.
    static std::unique_ptr<VX5PathSegment> Straight(const VX5Vector& start, const VX5Vector& end)
    {
        // Used both as a front line, where the lateral distance runs along it, and as a path,
        // where the forward distance does.
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(start.x, start.y, end.x, end.y);
        return line;
    }

    RMBrigadeType* m_plain = nullptr;
};

TEST_F(RMBrigadeFormationsTest, ShouldPlaceThePointsOfALoneBrigadeByItsAnchors)
{
    RMBrigade& brigade = Plain();
    brigade.pos = VX5Vector(10.0f, 10.0f);
    brigade.dir = VX5Vector(0.0f, 1.0f);
    brigade.goalPos = VX5Vector(5.0f, 5.0f);
    // A zero vector is no usable facing, so the points about the goal fall back to (0, -1).
    // Forward 2 and lateral 1 from (5, 5) then give (5 + 1, 5 - 2) = (6, 3).
    brigade.goalDir = VX5Vector(0.0f, 0.0f);
    EXPECT_EQ(VX5Vector(9.0f, 12.0f), Pos(brigade, Kind::Current, 2.0f, 1.0f));
    EXPECT_EQ(VX5Vector(6.0f, 3.0f), Pos(brigade, Kind::LocalTarget, 2.0f, 1.0f)) << "the default facing";
    EXPECT_EQ(VX5Vector(6.0f, 3.0f), Pos(brigade, Kind::GroupTarget, 2.0f, 1.0f));
    // A preview has no anchor of its own; it needs both an origin and a facing from the caller.
    // With either missing the result is the zero vector. With origin (1, 1) and facing (1, 0) it
    // is (1 + 2, 1 + 1) = (3, 2).
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), Pos(brigade, Kind::Preview, 2.0f, 1.0f));
    const VX5Vector origin(1.0f, 1.0f);
    const VX5Vector facing(1.0f, 0.0f);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), Pos(brigade, Kind::Preview, 2.0f, 1.0f, &origin))
        << "an origin without facing";
    EXPECT_EQ(VX5Vector(3.0f, 2.0f), Pos(brigade, Kind::Preview, 2.0f, 1.0f, &origin, &facing));
    brigade.goalDir = VX5Vector(1.0f, 0.0f);
    EXPECT_EQ(VX5Vector(7.0f, 6.0f), Pos(brigade, Kind::LocalTarget, 2.0f, 1.0f));
    // Length 2 is not normalised but treated like no facing at all, so the point is again the one
    // of the default facing, (6, 3), and not one twice as far out.
    brigade.goalDir = VX5Vector(0.0f, 2.0f);
    EXPECT_EQ(VX5Vector(6.0f, 3.0f), Pos(brigade, Kind::LocalTarget, 2.0f, 1.0f)) << "no unit length";
}

TEST_F(RMBrigadeFormationsTest, ShouldFaceAndSideALoneBrigadeOrFallBackToTheDefaults)
{
    RMBrigade& brigade = Plain();
    brigade.dir = VX5Vector(0.0f, 1.0f);
    brigade.goalDir = VX5Vector(0.0f, 0.0f);
    const VX5Vector facing(1.0f, 0.0f);
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), DirOf(brigade, Kind::Current));
    EXPECT_EQ(VX5Vector(-1.0f, 0.0f), SideOf(brigade, Kind::Current));
    // Facing and side fall back differently when the goal facing is zero. The facing becomes dir,
    // (0, 1), but the side is that of the default facing (0, -1), which is (1, 0), and not dir's
    // own side (-1, 0).
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), DirOf(brigade, Kind::LocalTarget)) << "dir stands in for a goal facing";
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), SideOf(brigade, Kind::LocalTarget));
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), DirOf(brigade, Kind::Preview));
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), SideOf(brigade, Kind::Preview));
    EXPECT_EQ(facing, DirOf(brigade, Kind::Preview, &facing));
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), SideOf(brigade, Kind::Preview, &facing));
    brigade.goalDir = VX5Vector(1.0f, 0.0f);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), DirOf(brigade, Kind::GroupTarget));
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), SideOf(brigade, Kind::GroupTarget));
}

TEST_F(RMBrigadeFormationsTest, ShouldDrawUpEveryKindAlongAFrontLine)
{
    RMBrigade& brigade = Plain();
    // With a front line, lateral is the distance along the line and forward goes against its
    // normal. Lateral 4 with forward 0 is thus (4, 0), whatever the brigade's own place and facing
    // are.
    brigade.frontLine = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(10.0f, 0.0f));
    const VX5Vector onLine = Pos(brigade, Kind::LocalTarget, 0.0f, 4.0f);
    EXPECT_EQ(VX5Vector(4.0f, 0.0f), onLine);
    VX5Vector normal;
    brigade.frontLine->NormalAtDistance(4.0f, normal);
    const VX5Vector behind = Pos(brigade, Kind::LocalTarget, 2.0f, 4.0f);
    EXPECT_EQ(VX5Vector(4.0f - 2.0f * normal.x, -2.0f * normal.y), behind);
    // The front line outranks what otherwise sets the kinds apart: even the preview gets a point
    // here, though it is given neither an origin nor a facing.
    for (const uint32_t kind : {Kind::Current, Kind::GroupTarget, Kind::Preview})
    {
        EXPECT_EQ(behind, Pos(brigade, kind, 2.0f, 4.0f)) << kind;
        EXPECT_EQ(DirOf(brigade, Kind::LocalTarget), DirOf(brigade, kind)) << kind;
        EXPECT_EQ(SideOf(brigade, Kind::LocalTarget), SideOf(brigade, kind)) << kind;
    }
    EXPECT_EQ(VX5Vector(-normal.x, -normal.y), DirOf(brigade, Kind::LocalTarget));
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), SideOf(brigade, Kind::LocalTarget)) << "the line's direction";
}

TEST_F(RMBrigadeFormationsTest, ShouldFollowItsPathForTheCurrentKind)
{
    RMBrigade& brigade = Plain();
    // Put far from the path on purpose: had the point been measured from pos and not from the
    // path, the result would lie near (50, 50).
    brigade.pos = VX5Vector(50.0f, 50.0f);
    brigade.path = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 10.0f));
    // The forward distance is added to the distance already covered, 3 + 2 = 5, and the point is
    // read off the path there. A lateral distance then moves it along the path's normal at that
    // place.
    brigade.pathDistance = 3.0f;
    EXPECT_EQ(VX5Vector(0.0f, 5.0f), Pos(brigade, Kind::Current, 2.0f, 0.0f));
    VX5Vector normal;
    brigade.path->NormalAtDistance(5.0f, normal);
    EXPECT_EQ(VX5Vector(normal.x, 5.0f + normal.y), Pos(brigade, Kind::Current, 2.0f, 1.0f));
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), DirOf(brigade, Kind::Current));
    // Called directly because SideOf asks at forward 0 only. The lambda's deduced return type is a
    // plain value, so the vector is copied out before the local one ends.
    EXPECT_EQ(normal,
              [&]
              {
                  VX5Vector side;
                  return brigade.GetFormationSide(side, Kind::Current, 0, 2.0f, 0.0f, nullptr);
              }());
}

TEST_F(RMBrigadeFormationsTest, ShouldPlaceAGroupMemberThroughItsLeaderWithTheOffsetOfEachKind)
{
    RMBrigade& leader = Plain(true);
    RMBrigade& member = Plain();
    // Linked in both layers, since the preview is asked about in layer 1 as well as in layer 0 and
    // must find its leader either way.
    Link(leader, Dir::behind, member);
    Link(leader, Dir::behind, member, 1);
    leader.pos = VX5Vector(100.0f, 100.0f);
    leader.dir = VX5Vector(0.0f, 1.0f);
    leader.goalPos = VX5Vector(50.0f, 50.0f);
    leader.goalDir = VX5Vector(1.0f, 0.0f);
    member.pos = VX5Vector(7.0f, 7.0f);
    member.goalPos = VX5Vector(8.0f, 8.0f);
    // The x of a group offset is added to the lateral distance and the y to the forward distance.
    // For forward 2 and lateral 1 this offset gives forward 2 - 4 = -2 and lateral 1 + 3 = 4.
    member.formationManager.SetGroupOffset(Kind::GroupTarget, VX5Vector(3.0f, -4.0f));
    member.formationManager.SetGroupOffset(Kind::Preview, VX5Vector(1.0f, 1.0f));

    // Until it follows, the member's current place comes from its own pos and dir: with a facing
    // of (0, -1), (7 + 1, 7 - 2) = (8, 5). The leader plays no part.
    EXPECT_EQ(VX5Vector(8.0f, 5.0f), Pos(member, Kind::Current, 2.0f, 1.0f))
        << "not following: its own place";
    member.followGroupCurrent = true;
    // Now counted from the leader's pos with its facing (0, 1): lateral 4 goes towards -x and
    // forward -2 towards -y, so (100 - 4, 100 - 2) = (96, 98).
    EXPECT_EQ(VX5Vector(96.0f, 98.0f), Pos(member, Kind::Current, 2.0f, 1.0f));
    // A member's group target hangs on the leader's goal and goal facing. With (1, 0) the forward
    // -2 runs along x and the lateral 4 along y, so (50 - 2, 50 + 4) = (48, 54).
    EXPECT_EQ(VX5Vector(48.0f, 54.0f), Pos(member, Kind::GroupTarget, 2.0f, 1.0f));
    member.hasGoal = true;
    // A member's local target hangs on where the leader is now and not on its goal, so the result
    // equals the current place of a following member.
    EXPECT_EQ(VX5Vector(96.0f, 98.0f), Pos(member, Kind::LocalTarget, 2.0f, 1.0f));
    const VX5Vector origin(0.0f, 0.0f);
    const VX5Vector facing(0.0f, 1.0f);
    // The preview uses its own offset (1, 1) and the caller's origin and facing: forward 2 + 1 = 3
    // and lateral 1 + 1 = 2 give (-2, 3).
    EXPECT_EQ(VX5Vector(-2.0f, 3.0f), Pos(member, Kind::Preview, 2.0f, 1.0f, &origin, &facing, 1));
    EXPECT_EQ(VX5Vector(-2.0f, 3.0f), Pos(member, Kind::Preview, 2.0f, 1.0f, &origin, &facing, 0));
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), DirOf(member, Kind::Current));
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), DirOf(member, Kind::GroupTarget));
    // The side does not go through the leader as the facing does: the leader faces (0, 1), whose
    // side would be (-1, 0), but the member's own dir decides here.
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), SideOf(member, Kind::Current))
        << "its own dir's side: the leader has no front line";
    leader.frontLine = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(10.0f, 0.0f));
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), SideOf(member, Kind::Current))
        << "the leader's line, through its kind 1";
    // Once the member has a formation in its current slot, its own dir decides again, even though
    // the leader still has a front line.
    member.SetFormation(Line(1), Kind::Current);
    member.dir = VX5Vector(0.0f, 1.0f);
    EXPECT_EQ(VX5Vector(-1.0f, 0.0f), SideOf(member, Kind::Current)) << "a current formation of its own";
}

TEST_F(RMBrigadeFormationsTest, ShouldRecurseThroughEachLevelOfTheGroup)
{
    RMBrigade& top = Plain(true);
    RMBrigade& middle = Plain(true);
    RMBrigade& member = Plain();
    // Two rows of links, top to middle and middle to member. Both upper brigades are dummies, so
    // the walk must not stop at the first dummy it meets.
    Link(top, Dir::right, middle);
    Link(middle, Dir::right, member);
    top.pos = VX5Vector(0.0f, 0.0f);
    top.dir = VX5Vector(1.0f, 0.0f);
    member.followGroupCurrent = true;
    member.formationManager.SetGroupOffset(Kind::GroupTarget, VX5Vector(5.0f, 0.0f));
    // Its leader is the group's root, which the walk reaches through both rows' links.
    EXPECT_EQ(&top, member.GetGroupLeader(0));
    // The offset adds 5 to the lateral distance. Facing (1, 0) has the side (0, 1), so from the
    // top's place at the origin the point is (1, 5).
    EXPECT_EQ(VX5Vector(1.0f, 5.0f), Pos(member, Kind::Current, 1.0f, 0.0f));
}

// The keys go into the type's definition, the two damage values decide whether it can fight, and
// captive is the number of a BrigadeCaptiveState.
struct SizeCase
{
    const char* name;
    const char* keys;
    float melee;
    float missile;
    uint32_t captive;
    uint32_t units;
    uint32_t expected;
};

class RMBrigadeFormationSizeTest : public RMBrigadeFormationsTest,
                                   public testing::WithParamInterface<SizeCase>
{
};

TEST_P(RMBrigadeFormationSizeTest, ShouldGiveNonFightersAFifthMoreSlots)
{
    const SizeCase& test = GetParam();
    RMBrigadeType& type = KeptType(test.keys);
    type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = test.melee;
    type.consts[RMBrigadeType::ConstMissileDamagePerThrow] = test.missile;
    RMBrigade& brigade = BrigadeOf(type);
    brigade.SetCaptiveState(static_cast<RMBrigade::BrigadeCaptiveState>(test.captive));
    // The size depends on the number of entries in the list, so entries are enough here and no
    // unit has to be made.
    brigade.units.resize(test.units);
    EXPECT_EQ(test.expected, brigade.GetFormationSize());
}

// The fifth is rounded down: 16 units give 16 + 3 = 19, and a single unit gets no spare slot.
// Melee or missile damage alone is enough to count as a fighter. State 4 takes the spare slots in
// spite of its damage, while a caravan gets none although it has no damage.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeFormationSizeTest,
    testing::Values(SizeCase{"Worker10", "<subclass>worker</subclass>", 0.0f, 0.0f, 1, 10, 12},
                    SizeCase{"Worker16", "<subclass>worker</subclass>", 0.0f, 0.0f, 1, 16, 19},
                    SizeCase{"Worker1", "<subclass>worker</subclass>", 0.0f, 0.0f, 1, 1, 1},
                    SizeCase{"Worker0", "<subclass>worker</subclass>", 0.0f, 0.0f, 1, 0, 0},
                    SizeCase{"Fighter10", "", 1.0f, 0.0f, 1, 10, 10},
                    SizeCase{"Archer10", "", 0.0f, 1.0f, 1, 10, 10},
                    SizeCase{"Slave10", "", 1.0f, 0.0f, 4, 10, 12},
                    SizeCase{"Caravan10", "<subclass>caravan</subclass>", 0.0f, 0.0f, 1, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeFormationsTest, ShouldLookUpItsFormationsOrSayWhichSlotsItHolds)
{
    RMBrigade& brigade = Plain();
    // The end of the message shows NG or G for not grouped or grouped, then Y or N for each slot
    // in the order Current, LocalTarget, GroupTarget, Preview.
    const std::string tail = "NG N N N N)";
    const std::string missing = ErrorOf([&] { brigade.GetFormation(); });
    EXPECT_EQ(0u, missing.find("Error getting brigade formation. No valid formations are defined. (" +
                               std::to_string(brigade.GetID()) + ", "));
    EXPECT_NE(std::string::npos, missing.find(tail));
    EXPECT_NE(
        std::string::npos,
        ErrorOf([&] { brigade.GetTargetFormation(); }).find("Error getting target formation. No valid"));
    EXPECT_EQ("Error getting actual pos type. No types are valid.",
              ErrorOf([&] { brigade.GetActualPosType(0); }));
    // The preview kind is handed back as it is, with no look at whether its slot is filled, unlike
    // kind 0, which has just failed on empty slots.
    EXPECT_EQ(3u, brigade.GetActualPosType(3));

    // Kind 0 falls through the empty Current and LocalTarget slots to GroupTarget. GetFormation is
    // stricter and takes a group target only for a brigade that is in a group, so it still fails
    // until the link is made.
    brigade.SetFormation(Line(1), Kind::GroupTarget);
    EXPECT_EQ(2u, brigade.GetActualPosType(0));
    EXPECT_NE(std::string::npos, ErrorOf([&] { brigade.GetFormation(); }).find("NG N N Y N)"))
        << "not grouped";
    RMBrigade& leader = Plain(true);
    Link(leader, Dir::behind, brigade);
    EXPECT_EQ(brigade.formationManager.GetFormation(Kind::GroupTarget), brigade.GetFormation());
    EXPECT_EQ(brigade.formationManager.GetFormation(Kind::GroupTarget), brigade.GetTargetFormation());
    EXPECT_EQ(brigade.formationManager.GetFormation(Kind::GroupTarget), brigade.GetFinalTargetFormation());

    // A local target comes before a group target in these lookups. The final target works the
    // other way for a member: it asks for the group target and does not accept the local one in
    // its place.
    brigade.SetFormation(Line(1), Kind::LocalTarget);
    EXPECT_EQ(1u, brigade.GetActualPosType(0));
    EXPECT_EQ(brigade.formationManager.GetFormation(Kind::LocalTarget), brigade.GetFormation());
    EXPECT_EQ(brigade.formationManager.GetFormation(Kind::LocalTarget), brigade.GetTargetFormation());
    brigade.SetFormation(nullptr, Kind::GroupTarget);
    EXPECT_NE(std::string::npos,
              ErrorOf([&] { brigade.GetFinalTargetFormation(); })
                  .find("Error getting final target formation. No valid formations are defined. ("))
        << "a member with only a local target";
    EXPECT_NE(std::string::npos, ErrorOf([&] { brigade.GetFinalTargetFormation(); }).find(", G N Y N N)"));
    EXPECT_EQ("Cannot get target formation for dummy brigade.",
              ErrorOf([&] { leader.GetTargetFormation(); }));
    EXPECT_EQ("Cannot get final target formation for dummy brigade.",
              ErrorOf([&] { leader.GetFinalTargetFormation(); }));
}

TEST_F(RMBrigadeFormationsTest, ShouldMirrorItsFormationsWhenItTurnsRound)
{
    struct TurnCase
    {
        // A case expects the mirroring only if the new facing is opposite to the old, the units
        // are not being placed and the brigade is no dummy.
        const char* name;
        VX5Vector to;
        bool placeUnits;
        bool isDummy;
        bool mirrored;
    };
    const TurnCase cases[] = {
        {"Reversal", VX5Vector(0.0f, 1.0f), false, false, true},
        {"QuarterTurn", VX5Vector(1.0f, 0.0f), false, false, false},
        {"PlacingUnits", VX5Vector(0.0f, 1.0f), true, false, false},
        {"Dummy", VX5Vector(0.0f, 1.0f), false, true, false},
    };
    for (const TurnCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new brigade for each case, since a turn changes both the facing and the offsets the
        // next case would start from. It begins facing (0, -1), so (0, 1) is the reversal.
        RMBrigade& brigade = Plain(test.isDummy);
        brigade.SetFormation(Line(3), Kind::Current);
        brigade.SetFormation(Line(3), Kind::Preview);
        const float before = brigade.formationManager.GetFormation(Kind::Current)->GetPos(0).offset.x;
        // The first position must lie off the middle of the line, or negating its x offset would
        // change nothing and the check would pass either way.
        ASSERT_NE(0.0f, before);
        brigade.SetDirection(test.to, false, test.placeUnits);
        EXPECT_EQ(test.to, brigade.dir);
        EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.goalDir) << "not also the target";
        EXPECT_EQ(test.mirrored ? -before : before,
                  brigade.formationManager.GetFormation(Kind::Current)->GetPos(0).offset.x);
        EXPECT_EQ(test.mirrored ? -before : before,
                  brigade.formationManager.GetFormation(Kind::Preview)->GetPos(0).offset.x);
    }
}

TEST_F(RMBrigadeFormationsTest, ShouldOnlyCopyAnEqualFacingIntoTheGoal)
{
    RMBrigade& brigade = Plain();
    brigade.SetFormation(Line(3), Kind::Current);
    const float before = brigade.formationManager.GetFormation(Kind::Current)->GetPos(0).offset.x;
    // The facing is unchanged, so there is nothing to mirror. The second argument alone decides
    // whether goalDir is written: it keeps (1, 0) with false and takes dir with true.
    brigade.SetDirection(brigade.dir, false, false);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.goalDir);
    brigade.SetDirection(brigade.dir, true, false);
    EXPECT_EQ(brigade.dir, brigade.goalDir);
    EXPECT_EQ(before, brigade.formationManager.GetFormation(Kind::Current)->GetPos(0).offset.x);
}

TEST_F(RMBrigadeFormationsTest, ShouldPreviewAFormationTypeOfItsTypeAndJoinThePreviewListOnce)
{
    RMBrigade& brigade = Plain();
    brigade.units.resize(4);
    EXPECT_EQ("Preview formation not defined.", ErrorOf([&] { brigade.GetPreviewFormation(); }));
    constexpr uint32_t LineId = 1;
    brigade.PreviewFormationType(LineId);
    ASSERT_NE(nullptr, brigade.formationManager.GetFormation(Kind::Preview));
    EXPECT_EQ(brigade.GetFormationSize(), brigade.GetPreviewFormation()->GetSize());
    // The second preview of the same kind must not add another entry: the brigade's flag records
    // that it is already listed.
    brigade.PreviewFormationType(LineId);
    EXPECT_EQ(1u, Game().GetPreviewList().size());
    EXPECT_TRUE(brigade.HasFlag(RMBrigade::FlagPreviewList));

    // Kind 5 and kind 99 end in the same message, so a number far outside the known kinds is
    // refused just like one the type does not define.
    EXPECT_EQ("Formation (5) not defined for brigadetype: " + brigade.GetTypeName(),
              ErrorOf([&] { brigade.PreviewFormationType(5); }));
    EXPECT_EQ("Formation (99) not defined for brigadetype: " + brigade.GetTypeName(),
              ErrorOf([&] { brigade.PreviewFormationType(99); }));
    RMBrigade& leader = Plain(true);
    EXPECT_EQ("Group leaders cannot preview a formation type (1).",
              ErrorOf([&] { leader.PreviewFormationType(1); }));

    // Emptying the list also reaches the brigade itself: it loses both the flag and its preview
    // formation, which it would otherwise keep after the preview has ended.
    Game().ClearPreviewList();
    EXPECT_TRUE(Game().GetPreviewList().empty());
    EXPECT_FALSE(brigade.HasFlag(RMBrigade::FlagPreviewList));
    EXPECT_EQ(nullptr, brigade.formationManager.GetFormation(Kind::Preview));
}

TEST_F(RMBrigadeFormationsTest, ShouldKeepADummysPreviewFormationWhenItLeavesThePreview)
{
    RMBrigade& leader = Plain(true);
    RMBrigade& member = Plain();
    Link(leader, Dir::behind, member, 1);
    leader.SetFormation(Line(2), Kind::Preview);
    leader.formationManager.SetGroupOffset(Kind::Preview, VX5Vector(1.0f, 1.0f));
    // An ordinary brigade loses its preview formation at this point; a dummy keeps it. Its preview
    // offset is still set to zero and its layer 1 links are still cut, so nothing of the preview
    // grouping remains.
    leader.RemoveFromPreviewList(false);
    EXPECT_NE(nullptr, leader.formationManager.GetFormation(Kind::Preview));
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), leader.GetGroupOffset(Kind::Preview));
    EXPECT_FALSE(leader.IsInGroup(1)) << "its layer-1 links went";
}

// The distance is how far the member stands from its goal at (0, 0) along x; following is its
// state before the update and expected the state after it.
struct FollowCase
{
    const char* name;
    bool following;
    bool hasGoal;
    float distance;
    bool expected;
};

class RMBrigadeFollowTest : public RMBrigadeFormationsTest, public testing::WithParamInterface<FollowCase>
{
};

// Two limits keep the state from flickering: following starts below 0.5, and only with a goal, but
// lasts until 2. At 1.9 a follower without a goal still follows, while 0.6 is already too far to
// begin.
TEST_P(RMBrigadeFollowTest, ShouldTakeItsPlaceWithinHalfAUnitAndLetGoFromTwo)
{
    const FollowCase& test = GetParam();
    RMBrigade& leader = Plain(true);
    RMBrigade& member = Plain();
    Link(leader, Dir::behind, member);
    member.SetFormation(Line(1), Kind::GroupTarget);
    member.followGroupCurrent = test.following;
    member.hasGoal = test.hasGoal;
    member.goalPos = VX5Vector(0.0f, 0.0f);
    member.pos = VX5Vector(test.distance, 0.0f);
    member.UpdateFollowState();
    EXPECT_EQ(test.expected, member.followGroupCurrent);
    EXPECT_FALSE(leader.formationManager.IsTargetBlocked());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMBrigadeFollowTest,
                         testing::Values(FollowCase{"StartsNear", false, true, 0.4f, true},
                                         FollowCase{"NeedsAGoal", false, false, 0.4f, false},
                                         FollowCase{"StartsOnlyNear", false, true, 0.6f, false},
                                         FollowCase{"KeepsAt1_9", true, false, 1.9f, true},
                                         FollowCase{"StopsAt2_1", true, true, 2.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeFormationsTest, ShouldFollowAsItsOwnLeaderWhenHeldOrAtItsGoal)
{
    RMBrigade& brigade = Plain();
    brigade.SetFormation(Line(1), Kind::LocalTarget);
    brigade.pos = VX5Vector(0.4f, 0.0f);
    brigade.UpdateFollowState();
    EXPECT_TRUE(brigade.followGroupCurrent);
    // A lone brigade has no such slack: at 0.6 it lets go at once, where a group member already
    // following would hold on until 2.
    brigade.pos = VX5Vector(0.6f, 0.0f);
    brigade.UpdateFollowState();
    EXPECT_FALSE(brigade.followGroupCurrent);
    RMBrigade& carrier = Plain();
    // Being held by another brigade is enough by itself: pos is still 0.6 from the goal, the
    // distance that has just ended the following.
    brigade.containerLink = carrier.GetGameListLink();
    brigade.UpdateFollowState();
    EXPECT_TRUE(brigade.followGroupCurrent);
}

TEST_F(RMBrigadeFormationsTest, ShouldNeverBlockALeaderWithAFrontLine)
{
    RMBrigade& brigade = Plain();
    brigade.frontLine = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(10.0f, 0.0f));
    // Set by hand first, so that the false read afterwards can only come from the update and not
    // from the initial state.
    brigade.formationManager.SetTargetBlocked(true);
    brigade.UpdateTargetBlocked();
    EXPECT_FALSE(brigade.formationManager.IsTargetBlocked());
}

TEST_F(RMBrigadeFormationsTest, ShouldTellWhetherAPointLiesInsideAFormation)
{
    RMBrigade& brigade = Plain();
    brigade.pos = VX5Vector(0.0f, 0.0f);
    brigade.dir = VX5Vector(0.0f, 1.0f);
    auto formation = Line(1);
    // Width 4 and depth 2: the formation covers x from -2 to 2 and reaches back from the anchor, y
    // from 0 to -2 for this facing. So x = 2.5 is past the side and y = 0.5 is in front.
    formation->SetMeasurements(4.0f, 2.0f, 1.0f, 1.0f);
    brigade.SetFormation(std::move(formation), Kind::Current);
    EXPECT_TRUE(brigade.IsPointInFormation(Kind::Current, VX5Vector(1.5f, -1.0f)));
    EXPECT_FALSE(brigade.IsPointInFormation(Kind::Current, VX5Vector(2.5f, -1.0f)));
    EXPECT_FALSE(brigade.IsPointInFormation(Kind::Current, VX5Vector(0.0f, 0.5f)));
    EXPECT_FALSE(brigade.IsPointInFormation(Kind::LocalTarget, VX5Vector(0.0f, -1.0f))) << "an empty slot";
    // Even with its slot filled the preview answers no, as the brigade has no place of its own for
    // it and none can be passed in here.
    brigade.SetFormation(Line(1), Kind::Preview);
    EXPECT_FALSE(brigade.IsPointInFormation(Kind::Preview, VX5Vector(0.0f, 0.0f)));
}

TEST_F(RMBrigadeFormationsTest, ShouldFindAPointInTheTargetFormationOfABrigadeStandingWithoutACurrentOne)
{
    // As a brigade stands after it was put on the map: its target formation only, at its anchor.
    RMBrigade& brigade = Plain();
    brigade.pos = VX5Vector(0.0f, 0.0f);
    brigade.goalPos = brigade.pos;
    brigade.dir = VX5Vector(0.0f, 1.0f);
    brigade.goalDir = brigade.dir;
    // The same point is asked about again below, so this shows that the later yes comes from the
    // target formation and not from the brigade's place alone.
    EXPECT_FALSE(brigade.IsPointInFormation(Kind::Current, VX5Vector(1.5f, -1.0f))) << "no formation at all";
    auto formation = Line(1);
    formation->SetMeasurements(4.0f, 2.0f, 1.0f, 1.0f);
    brigade.SetFormation(std::move(formation), Kind::LocalTarget);
    struct Case
    {
        uint32_t slot;
        VX5Vector point;
        bool inside;
    };
    for (const Case& c : {Case{Kind::Current, VX5Vector(1.5f, -1.0f), true},
                          Case{Kind::Current, VX5Vector(2.5f, -1.0f), false},
                          Case{Kind::Current, VX5Vector(0.0f, 0.5f), false},
                          Case{Kind::LocalTarget, VX5Vector(1.5f, -1.0f), true},
                          Case{Kind::GroupTarget, VX5Vector(1.5f, -1.0f), false}})
        EXPECT_EQ(c.inside, brigade.IsPointInFormation(c.slot, c.point))
            << "slot " << c.slot << " at " << c.point.x << ", " << c.point.y;
}

class RMPreviewListTest : public RMBrigadeFormationsTest
{
protected:
    RMCity& City(uint32_t id)
    {
        auto city = std::make_unique<RMCity>(App());
        RMCity& made = *city;
        made.CheckIDConflict(id);
        // The game's list gets only a pointer, while m_cities owns the city. Both vectors grow
        // together, so index i means the same city in each; Destroy depends on that.
        m_cityEntries.push_back(Game().GetCities().Add(&made, true));
        m_cities.push_back(std::move(city));
        return made;
    }
    std::vector<uint32_t> Listed() const
    {
        std::vector<uint32_t> ids;
        // An entry whose object has been destroyed stays in the list and is reported as 0, which
        // lets a test see where the dead ones are.
        for (const auto& entry : Game().GetPreviewList())
            ids.push_back(entry.IsValid() ? entry->GetID() : 0);
        return ids;
    }
    ~RMPreviewListTest() override
    {
        // The cities leave the game's list before they are destroyed, as it would otherwise hold
        // pointers to nothing. This cannot wait for the base class, whose destructor runs after
        // these members are gone.
        for (auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        m_cities.clear();
    }
    // Takes the city out of the game's list and destroys it.
    void Destroy(size_t index)
    {
        // Unlisted first and freed second, for the same reason. Both vectors are then shortened at
        // the same index to stay in step; the other cities keep their addresses, as only their
        // owning pointers move.
        Game().GetCities().Remove(m_cityEntries[index]);
        m_cities.erase(m_cities.begin() + static_cast<std::ptrdiff_t>(index));
        m_cityEntries.erase(m_cityEntries.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMCity>> m_cityEntries;
};

// A brigade carries a flag that stops a second entry. A city is simply added each time, so code
// that removes one must expect several entries.
TEST_F(RMPreviewListTest, ShouldListACityTwiceAndABrigadeOnce)
{
    RMCity& city = City(7001);
    RMBrigade& brigade = Plain();
    city.AddToPreviewList();
    city.AddToPreviewList();
    brigade.AddToPreviewList();
    brigade.AddToPreviewList();
    EXPECT_EQ((std::vector<uint32_t>{7001, 7001, brigade.GetID()}), Listed());
}

TEST_F(RMPreviewListTest, ShouldRemoveEveryEntryOfTheObjectAndEveryDeadOneOnlyWhenUnlisting)
{
    RMCity& city = City(7001);
    RMCity& other = City(7002);
    RMCity& gone = City(7003);
    for (RMCity* listed : {&other, &city, &gone, &other, &city})
        listed->AddToPreviewList();
    // Index 2 is the city 7003, so its reference must not be used from here on. Its entry stays in
    // the middle of the preview list as a dead one.
    Destroy(2);
    // With false the list itself is left as it was. With true both entries of 7001 go and the dead
    // entry with them, though it belonged to another city; the order of the rest is kept.
    city.RemoveFromPreviewList(false);
    EXPECT_EQ((std::vector<uint32_t>{7002, 7001, 0, 7002, 7001}), Listed());
    city.RemoveFromPreviewList(true);
    EXPECT_EQ((std::vector<uint32_t>{7002, 7002}), Listed());
}

TEST_F(RMPreviewListTest, ShouldTellEachLiveMemberWhenTheListIsEmptied)
{
    RMCity& city = City(7001);
    RMBrigade& brigade = Plain();
    city.AddToPreviewList();
    brigade.AddToPreviewList();
    brigade.formationManager.SetGroupOffset(Kind::Preview, VX5Vector(2.0f, 2.0f));
    Game().ClearPreviewList();
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(brigade.HasFlag(RMBrigade::FlagPreviewList));
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), brigade.GetGroupOffset(Kind::Preview));
    // This works only because emptying the list cleared the brigade's flag; with the flag still
    // set the call would add nothing.
    brigade.AddToPreviewList();
    EXPECT_EQ(std::vector<uint32_t>{brigade.GetID()}, Listed()) << "it may enter again";
}
// This mapping lies behind the places of group members: a group target is found through the
// leader's local target, a local target through its current place, and a preview through its
// preview. Kind 0 has no entry, and neither has 4, which is past the last kind.
TEST_F(RMBrigadeFormationsTest, ShouldNameTheLeadersKindForAMembersKind)
{
    EXPECT_EQ(Kind::Preview, RMFormationManager::GetLeaderPosType(Kind::Preview));
    EXPECT_EQ(Kind::LocalTarget, RMFormationManager::GetLeaderPosType(Kind::GroupTarget));
    EXPECT_EQ(Kind::Current, RMFormationManager::GetLeaderPosType(Kind::LocalTarget));
    for (const uint32_t kind : {0u, 4u})
        EXPECT_EQ("Follower pos does not have a valid leader pos.",
                  ErrorOf([&] { RMFormationManager::GetLeaderPosType(kind); }))
            << kind;
}

TEST_F(RMBrigadeFormationsTest, ShouldOutlineAFormationGrownByTheMargin)
{
    RMBrigade& brigade = Plain();
    brigade.pos = VX5Vector(0.0f, 0.0f);
    brigade.dir = VX5Vector(0.0f, 1.0f);
    auto formation = Line(1);
    formation->SetMeasurements(4.0f, 2.0f, 1.0f, 1.0f);
    brigade.SetFormation(std::move(formation), Kind::Current);
    // The margin is added on all four sides: half the width 4 / 2 + 1 = 3, the front 0 + 1 = 1 and
    // the back -2 - 1 = -3. The corners run along the front edge first and then back along the
    // rear.
    const std::unique_ptr<VX5StaticPoly> poly = brigade.BuildFormationPoly(Kind::Current, 1.0f);
    ASSERT_EQ(4u, poly->GetCount());
    const std::vector<VX5Vector> corners(poly->GetPoints(), poly->GetPoints() + 4);
    EXPECT_EQ((std::vector<VX5Vector>{VX5Vector(3.0f, 1.0f), VX5Vector(-3.0f, 1.0f), VX5Vector(-3.0f, -3.0f),
                                      VX5Vector(3.0f, -3.0f)}),
              corners);
    // The group target does not fall back to the filled current slot: kinds are searched from
    // Current onwards, not backwards.
    EXPECT_EQ("Error getting actual pos type. No types are valid.",
              ErrorOf([&] { brigade.BuildFormationPoly(Kind::GroupTarget, 0.0f); }));
}

TEST_F(RMBrigadeFormationsTest, ShouldFindTheSegmentThatCarriesAPoint)
{
    RMBrigade& brigade = Plain();
    EXPECT_EQ(nullptr, brigade.GetFormationSegment(Kind::Current, 0, 0.0f, 0.0f));
    EXPECT_EQ(nullptr, brigade.GetFormationSegment(Kind::LocalTarget, 0, 0.0f, 0.0f));
    brigade.path = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 10.0f));
    VX5PathSegment* second =
        brigade.path->InsertAfter(Straight(VX5Vector(0.0f, 10.0f), VX5Vector(0.0f, 20.0f)));
    // The path is 20 long in two parts of 10. From 8, forward 1 reaches 9 on the first part and
    // forward 3 reaches 11 on the second; forward 30 would be 38, past the end, and gives the last
    // part.
    brigade.pathDistance = 8.0f;
    EXPECT_EQ(brigade.path.get(), brigade.GetFormationSegment(Kind::Current, 0, 1.0f, 0.0f));
    EXPECT_EQ(second, brigade.GetFormationSegment(Kind::Current, 0, 3.0f, 0.0f));
    EXPECT_EQ(second, brigade.GetFormationSegment(Kind::Current, 0, 30.0f, 0.0f))
        << "beyond the end: the last";
    // The target lies at the end of the path, so its last segment is the answer. The preview does
    // not use the path and gets nothing until there is a front line, which then serves for both
    // kinds tried.
    EXPECT_EQ(second, brigade.GetFormationSegment(Kind::LocalTarget, 0, 0.0f, 0.0f));
    EXPECT_EQ(nullptr, brigade.GetFormationSegment(Kind::Preview, 0, 0.0f, 0.0f));
    brigade.frontLine = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(10.0f, 0.0f));
    EXPECT_EQ(brigade.frontLine.get(), brigade.GetFormationSegment(Kind::Current, 0, 0.0f, 4.0f));
    EXPECT_EQ(brigade.frontLine.get(), brigade.GetFormationSegment(Kind::Preview, 0, 0.0f, 4.0f));
}

TEST_F(RMBrigadeFormationsTest, ShouldRebuildThePreviewFromTheTargetFormation)
{
    RMBrigade& brigade = Plain();
    brigade.units.resize(4);
    // The missing formation is noticed before the brigade joins the preview list, so a failed call
    // leaves it unlisted.
    EXPECT_EQ("Error previewing formation. Formation not found.",
              ErrorOf([&] { brigade.ResetTargetFormations(false); }));
    EXPECT_FALSE(brigade.HasFlag(RMBrigade::FlagPreviewList));
    // Two positions for four entries: the preview has to be brought to size after it is copied,
    // and the group offset of the target slot is carried over with it.
    brigade.SetFormation(Line(2), Kind::LocalTarget);
    brigade.formationManager.SetGroupOffset(Kind::LocalTarget, VX5Vector(2.0f, 3.0f));
    brigade.ResetTargetFormations(false);
    const RMEntityFormation* preview = brigade.formationManager.GetFormation(Kind::Preview);
    ASSERT_NE(nullptr, preview);
    EXPECT_NE(brigade.formationManager.GetFormation(Kind::LocalTarget), preview) << "a clone";
    EXPECT_EQ(4u, preview->GetSize());
    EXPECT_EQ(VX5Vector(2.0f, 3.0f), brigade.GetGroupOffset(Kind::Preview));
    EXPECT_TRUE(brigade.HasFlag(RMBrigade::FlagPreviewList));
    EXPECT_EQ("Formation type not found.", ErrorOf([&] { brigade.ResetTargetFormations(true); }))
        << "its type has no siege formation";
}

TEST_F(RMBrigadeFormationsTest, ShouldRebuildTheSiegePreviewOrTheDefaultOne)
{
    // Two kinds of different formation types, line as kind 1 and column as kind 15, so that
    // comparing the type of the preview tells which one was used.
    RMBrigadeType& type = KeptType(
        "<formation>Line formationbox line</formation><formation>Siege formationbox column</formation>");
    RMBrigade& brigade = BrigadeOf(type);
    brigade.units.resize(3);
    brigade.SetFormation(Line(3), Kind::LocalTarget);
    brigade.ResetTargetFormations(true);
    EXPECT_EQ(brigade.GetFormationTypeFor(15), brigade.GetPreviewFormation()->GetFormationType());
    EXPECT_EQ(3u, brigade.GetPreviewFormation()->GetSize());
    // Replaces the siege preview left by the call before, so an earlier preview does not influence
    // which kind comes next.
    brigade.ResetTargetFormations(false);
    EXPECT_EQ(brigade.GetFormationTypeFor(1), brigade.GetPreviewFormation()->GetFormationType())
        << "the default";
}

TEST_F(RMBrigadeFormationsTest, ShouldRebuildEachMembersPreviewForADummy)
{
    RMBrigade& leader = Plain(true);
    RMBrigade& a = Plain();
    RMBrigade& b = Plain();
    Link(leader, Dir::behind, a);
    Link(a, Dir::right, b);
    // The preview layer starts out different from the group: here b hangs directly behind the
    // leader and not to the right of a. The reset must replace this by a copy of layer 0, which is
    // why b has a left neighbour in layer 1 afterwards.
    Link(leader, Dir::behind, b, 1);
    for (RMBrigade* member : {&a, &b})
    {
        member->units.resize(5);
        member->SetFormation(Line(2), Kind::GroupTarget);
        member->formationManager.SetGroupOffset(Kind::GroupTarget, VX5Vector(1.0f, -1.0f));
    }
    leader.ResetTargetFormations(false);
    for (RMBrigade* member : {&a, &b})
    {
        ASSERT_NE(nullptr, member->formationManager.GetFormation(Kind::Preview));
        // Compared with the brigade's formation size and not with 5, since that size can include
        // spare slots for units that do not fight.
        EXPECT_EQ(member->GetFormationSize(), member->GetPreviewFormation()->GetSize());
        EXPECT_EQ(VX5Vector(1.0f, -1.0f), member->GetGroupOffset(Kind::Preview));
        EXPECT_TRUE(member->HasFlag(RMBrigade::FlagPreviewList));
    }
    EXPECT_EQ(&leader, b.GetGroupLeader(1)) << "the preview grouping starts as the group";
    EXPECT_TRUE(b.formationManager.IsLinked(RMFormationManager::left, 1));
    EXPECT_TRUE(leader.HasFlag(RMBrigade::FlagPreviewList))
        << "so that leaving the list drops its preview links";
    EXPECT_EQ(nullptr, leader.formationManager.GetFormation(Kind::Preview));
}

TEST_F(RMBrigadeFormationsTest, ShouldStayWhereTheMapHoldsNoRegion)
{
    RMBrigade& brigade = Plain();
    brigade.pos = VX5Vector(10.0f, 10.0f);
    // No region has been built in this test, so the target (11, 12) lies on none and the move is
    // refused with pos unchanged. A zero offset must leave it there as well.
    brigade.MoveByOffset(VX5Vector(1.0f, 2.0f), true);
    EXPECT_EQ(VX5Vector(10.0f, 10.0f), brigade.pos);
    brigade.MoveByOffset(VX5Vector(0.0f, 0.0f), true);
    EXPECT_EQ(VX5Vector(10.0f, 10.0f), brigade.pos);
}
} // namespace
