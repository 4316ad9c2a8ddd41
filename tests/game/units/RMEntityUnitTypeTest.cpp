// Tests of the unit type: its defaults and keys, the random action choice, reloading, the error
// texts of every definition reader and the class id test.
#include "game/units/RMEntityUnitType.h"

#include "game/units/RMUnitTypeTestSupport.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Builds unit types from small definition texts and compares what was read with values worked out
// by hand. The tests hand a body to MakeType, or to Reload for a second reading into the same
// object, then look at the fields, the modes and the actions held by a mode. Random picks are made
// repeatable by seeding the shared generator right before the draw. Readings that must fail are
// rows of a body and its whole message, run through one parameterised test. Skeletons and missiles
// a body refers to are defined before the step that looks them up.
class RMEntityUnitTypeTest : public RMUnitTypeFixture
{
};

TEST_F(RMEntityUnitTypeTest, ShouldStartAtTheDefaultsWithoutModes)
{
    const auto type = MakeType("");
    EXPECT_EQ("soldier", type->GetTypeName());
    EXPECT_EQ(0, type->defaultmode);
    EXPECT_FLOAT_EQ(-0.135f, type->missilelaunchoffset[0]);
    EXPECT_FLOAT_EQ(0.3375f, type->missilelaunchoffset[1]);
    EXPECT_FLOAT_EQ(-0.3375f, type->missilelaunchoffset[2]);
    EXPECT_EQ(0, type->missilelaunchframe);
    EXPECT_TRUE(type->allowshuffle);
    EXPECT_FALSE(type->faceforward);
    EXPECT_FALSE(type->general);
    EXPECT_FALSE(type->burnOnDestroy);
    EXPECT_TRUE(type->firepos.empty());
    EXPECT_TRUE(type->linkedunits.empty());
    EXPECT_TRUE(type->missileType.empty());
    // With no mode element read, a lookup in each mode has to answer null instead of reaching into
    // a mode that is not there.
    for (int32_t mode = 0; mode < RMEntityUnitType::ModeCount; ++mode)
    {
        EXPECT_EQ(nullptr, type->GetMode(mode));
        EXPECT_EQ(nullptr, type->FindModeAction(mode, RMUnitAction::Idle, "", RMUnitAction::None, ""));
        EXPECT_EQ(nullptr, type->PickRandomAction(mode, RMUnitAction::Idle));
    }
    EXPECT_EQ(nullptr, type->GetMode(8));
    // -1 is no array index, so GetMode has to test its argument before it looks a mode up.
    EXPECT_EQ(nullptr, type->GetMode(-1));
}

TEST_F(RMEntityUnitTypeTest, ShouldReadTheTypeKeys)
{
    // Names are matched without regard to case: HORSEBACK fills mode 1, and both foot and Foot
    // fill mode 0. Repeated keys follow two rules here: general is given as true and then false
    // and the first stands, while the three firepos lines are gathered in order.
    const auto type =
        MakeType(Mode("HORSEBACK", "") + Mode("foot", "<turnspeed>3</turnspeed>") +
                 Mode("Foot", "<shufflespeed>5</shufflespeed>") +
                 "<faceforward>true</faceforward><allowshuffle>false</allowshuffle>"
                 "<general>true</general><general>false</general><defaultmode>Horseback</defaultmode>"
                 "<destroymethod>Burn</destroymethod><missilelaunchframe>4</missilelaunchframe>"
                 "<missilelaunchoffset type=\"stringlist\">1, 2, 3</missilelaunchoffset>"
                 "<missileent type=\"stringlist\">missile, javelin</missileent>"
                 "<firepos type=\"stringlist\">0, 1, 0</firepos>"
                 "<firepos type=\"stringlist\">1, 1, 0</firepos>"
                 "<firepos type=\"stringlist\">2, 1, 0</firepos>");
    ASSERT_NE(nullptr, type->GetMode(1));
    ASSERT_NE(nullptr, type->GetMode(0));
    // Both foot blocks end up in one mode, turnspeed from the first and shufflespeed from the
    // second, so a later block must not reset what an earlier one read.
    EXPECT_FLOAT_EQ(3.0f, type->GetMode(0)->turnspeed);
    EXPECT_FLOAT_EQ(5.0f, type->GetMode(0)->shufflespeed);
    EXPECT_TRUE(type->faceforward);
    EXPECT_FALSE(type->allowshuffle);
    EXPECT_TRUE(type->general);
    // The name Horseback is stored as the mode index 1, the index under which GetMode finds that
    // mode.
    EXPECT_EQ(1, type->defaultmode);
    EXPECT_TRUE(type->burnOnDestroy);
    EXPECT_EQ(4, type->missilelaunchframe);
    EXPECT_FLOAT_EQ(3.0f, type->missilelaunchoffset[2]);
    EXPECT_EQ("missile", type->missileClass);
    EXPECT_EQ("javelin", type->missileType);
    ASSERT_EQ(3u, type->firepos.size());
    // Index 2 is the third line, 2, 1, 0, whose first number is 2; a reversed list would give 0
    // here.
    EXPECT_FLOAT_EQ(2.0f, type->firepos[2][0]);
}

TEST_F(RMEntityUnitTypeTest, ShouldReadLinkedUnitsWithATypeOnly)
{
    // The last of the three linked units has no unitent and is dropped, which leaves two. The
    // second leaves out its offsets and names a link type other than hinge, so it shows the
    // fallbacks.
    const auto type = MakeType("<linkedunit><unitent type=\"stringlist\">unit, ox</unitent>"
                               "<parentoffset type=\"stringlist\">0.5, 1</parentoffset>"
                               "<childoffset type=\"stringlist\">0, 2</childoffset><linktype>HINGE</linktype>"
                               "</linkedunit><linkedunit><unitent type=\"stringlist\">unit, horse</unitent>"
                               "<linktype>rope</linktype></linkedunit><linkedunit><linktype>hinge</linktype>"
                               "</linkedunit>");
    ASSERT_EQ(2u, type->linkedunits.size());
    const RMUnitLink& ox = *type->linkedunits[0];
    EXPECT_EQ("unit", ox.unitClass);
    EXPECT_EQ("ox", ox.unitType);
    EXPECT_FLOAT_EQ(0.5f, ox.parentoffset[0]);
    EXPECT_FLOAT_EQ(2.0f, ox.childoffset[1]);
    // HINGE in capitals gives 1, while rope raises no error and gives 0.
    EXPECT_EQ(1, ox.linktype);
    EXPECT_EQ(0, type->linkedunits[1]->linktype);
    EXPECT_FLOAT_EQ(0.0f, type->linkedunits[1]->parentoffset[1]);
}

TEST_F(RMEntityUnitTypeTest, ShouldReadAnyOtherDestroyMethodAsNoBurning)
{
    // An unknown method is no error either: explode reads as not burning, and BURN in capitals
    // still counts as burning.
    EXPECT_FALSE(MakeType("<destroymethod>explode</destroymethod>")->burnOnDestroy);
    EXPECT_TRUE(MakeType("<destroymethod>BURN</destroymethod>")->burnOnDestroy);
}

// Three Idle actions of weights 1, 1 and 2 (cumulative 0.25, 0.5, 1) and a transition between them.
class RMEntityUnitTypePickTest : public RMUnitTypeFixture, public testing::WithParamInterface<int>
{
protected:
    RMEntityUnitTypePickTest()
    {
        // The plain actions add up to 1 + 1 + 2 = 4. Were the transition to Walk counted with its
        // weight of 9, the total would be 13 and the edge of a would fall near 0.077 instead of
        // 0.25.
        m_type = MakeType(
            Mode("foot", "<action actiontype=\"Idle\" variant=\"a\"><weight>1</weight></action>"
                         "<action actiontype=\"Idle\" nextactiontype=\"Walk\"><weight>9</weight></action>"
                         "<action actiontype=\"Idle\" variant=\"b\"><weight>1</weight></action>"
                         "<action actiontype=\"Idle\" variant=\"c\"><weight>2</weight></action>"));
    }
    // The draw rand() % 1000 gives next after seeding with seed.
    static int DrawAfter(unsigned seed)
    {
        // Seeding makes the draw repeatable, but the draw also moves the shared generator on. A
        // caller that wants PickRandomAction to see the same number has to seed again with the
        // same value.
        VX5SRand(seed);
        return VX5Rand() % 1000;
    }

    std::unique_ptr<RMEntityUnitType> m_type;
};

TEST_F(RMEntityUnitTypePickTest, ShouldPickByCumulativeWeightAtTheEdges)
{
    // Seeds whose first draw falls on each side of the edges 0.25 and 0.5.
    struct Edge
    {
        int low;
        int high;
        const char* variant;
    };
    // An edge belongs to the candidate below it: 250 / 1000 = 0.25 is still a, 251 is b, 500 is
    // still b and 501 is c. The ranges meet without gaps from 0 to 999, so a draw falls into
    // exactly one.
    const Edge edges[] = {{0, 250, "a"}, {251, 500, "b"}, {501, 999, "c"}};
    int found[3] = {0, 0, 0};
    for (unsigned seed = 1; seed < 4000; ++seed)
    {
        const int draw = DrawAfter(seed);
        // DrawAfter has used up the first number of this seed. Without seeding again the pick
        // would run on the second one and be held against the wrong range.
        VX5SRand(seed);
        const RMUnitAction* picked = m_type->PickRandomAction(0, RMUnitAction::Idle);
        ASSERT_NE(nullptr, picked);
        // A picked action with a next type would be the transition to Walk, which has to stay out
        // of the choice whatever its weight.
        EXPECT_EQ(RMUnitAction::None, picked->nextactiontype);
        for (int k = 0; k < 3; ++k)
            if (draw >= edges[k].low && draw <= edges[k].high)
            {
                EXPECT_EQ(edges[k].variant, picked->variant) << "draw " << draw;
                if (draw == edges[k].low || draw == edges[k].high)
                    ++found[k];
            }
    }
    // The draws 250 and 500 themselves were among those tried.
    EXPECT_GT(found[0] + found[1], 0);
}

TEST_F(RMEntityUnitTypePickTest, ShouldTakeTheLastCandidateWhenRoundingLeavesNone)
{
    // Lowering the last share after loading imitates a sum that falls short of 1: the shares
    // become 0.25, 0.5 and 0.5.
    m_type->GetMode(0)->actions[RMUnitAction::Idle].back()->weight = 0.5f;
    for (unsigned seed = 1; seed < 200; ++seed)
    {
        const int draw = DrawAfter(seed);
        VX5SRand(seed);
        // Draws up to 500 still find a or b and say nothing about the fallback. At 501 the value
        // 0.501 exceeds each share, and the answer must be c, not null.
        if (draw > 500)
        {
            EXPECT_EQ("c", m_type->PickRandomAction(0, RMUnitAction::Idle)->variant);
        }
    }
}

TEST_F(RMEntityUnitTypeTest, ShouldPickNoneAmongTransitionsOnly)
{
    // The list for Idle is not empty, yet its one action leads on to Walk, so there is nothing to
    // pick.
    const auto type = MakeType(Mode("foot", "<action actiontype=\"Idle\" nextactiontype=\"Walk\"/>"));
    EXPECT_EQ(nullptr, type->PickRandomAction(0, RMUnitAction::Idle));
    // None and ActionTypeCount pin that such values give null and are not used to reach into the
    // mode's action lists.
    EXPECT_EQ(nullptr, type->PickRandomAction(0, RMUnitAction::None));
    EXPECT_EQ(nullptr, type->PickRandomAction(0, RMUnitAction::ActionTypeCount));
}

TEST_F(RMEntityUnitTypeTest, ShouldReloadIntoTheSameModesAndActions)
{
    const std::string first =
        Mode("foot", "<turnspeed>3</turnspeed>"
                     "<action actiontype=\"Idle\" variant=\"a\"><weight>1</weight>"
                     "<soundtrigger sound=\"idle\"/></action>"
                     "<action actiontype=\"Idle\" variant=\"b\"><weight>3</weight></action>") +
        "<general>true</general><firepos type=\"stringlist\">1, 2, 3</firepos>"
        "<linkedunit><unitent type=\"stringlist\">unit, ox</unitent></linkedunit>";
    const auto type = MakeType(first);
    // Plain pointers are kept across both reloads. A reload has to fill the existing objects in
    // place, so that whoever points at a mode or an action keeps a valid pointer.
    RMUnitMode* mode = type->GetMode(0);
    RMUnitAction* a = mode->actions[RMUnitAction::Idle][0].get();
    RMUnitAction* b = mode->actions[RMUnitAction::Idle][1].get();
    EXPECT_FLOAT_EQ(0.25f, a->weight);
    // The second reading starts from the weights 1 and 3 again, not from the shares 0.25 and 1
    // left by the first, which would give 0.25 / 1.25 = 0.2.
    Reload(*type, first);
    EXPECT_FLOAT_EQ(0.25f, a->weight);
    EXPECT_FLOAT_EQ(1.0f, b->weight);

    // This text leaves out b and turnspeed and changes the other keys, which tells apart what is
    // overwritten, what is kept and what is read just once.
    Reload(*type, Mode("foot", "<action actiontype=\"Idle\" variant=\"a\"><weight>3</weight>"
                               "<soundtrigger sound=\"run\"/><soundtrigger sound=\"walk\"/></action>") +
                      "<general>false</general><firepos type=\"stringlist\">9, 9, 9</firepos>"
                      "<linkedunit><unitent type=\"stringlist\">unit, horse</unitent></linkedunit>");
    EXPECT_EQ(mode, type->GetMode(0));
    // The action b is absent from the new text but stays in the list at its old place.
    ASSERT_EQ(2u, mode->actions[RMUnitAction::Idle].size());
    EXPECT_EQ(a, mode->actions[RMUnitAction::Idle][0].get());
    EXPECT_EQ(b, mode->actions[RMUnitAction::Idle][1].get());
    // Now a weighs 3, and the kept b still counts with the 3 it was read with, so a gets 3 / 6 =
    // 0.5. Taking the stored share of b, 1, for its weight would give 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(0.5f, a->weight);
    EXPECT_FLOAT_EQ(1.0f, b->weight);
    // Two triggers, not three: those of the new text do not pile up behind the one from the first
    // reading.
    ASSERT_EQ(2u, a->soundtrigger.size());
    EXPECT_EQ(1, a->soundtrigger[0]->sound);
    // A key missing from the new text keeps its earlier value and does not fall back to a default.
    EXPECT_FLOAT_EQ(3.0f, mode->turnspeed);
    EXPECT_FALSE(type->general);
    // Fire positions and linked units behave unlike the plain keys: once present they stay as
    // first read, so 9, 9, 9 and the horse are neither added nor put in place of the old ones.
    ASSERT_EQ(1u, type->firepos.size());
    EXPECT_FLOAT_EQ(1.0f, type->firepos[0][0]);
    ASSERT_EQ(1u, type->linkedunits.size());
    EXPECT_EQ("ox", type->linkedunits[0]->unitType);
}

TEST_F(RMEntityUnitTypeTest, ShouldReloadThroughTheEntityManager)
{
    m_folder.Write(
        "resources/entities/units/soldier.xnt",
        Definition(Mode("foot", "<action actiontype=\"Walk\"><defaultspeed>2</defaultspeed></action>")));
    VX5EntityManager& entities = *App()->GetEntityManager();
    entities.LoadEntityFile(VX5FileReference(L"resources\\entities\\units\\soldier.xnt"));
    // The cast yields null both for a missing type and for one of another class, so the assertion
    // below catches either.
    auto* type = dynamic_cast<RMEntityUnitType*>(
        entities.FindType({.className = "unit", .typeName = "soldier"}, RMEntityUnitType::ClassId));
    ASSERT_NE(nullptr, type);
    RMUnitAction* walk = type->FindModeAction(0, RMUnitAction::Walk, "", RMUnitAction::None, "");
    ASSERT_NE(nullptr, walk);
    m_folder.Write(
        "resources/entities/units/soldier.xnt",
        Definition(Mode("foot", "<action actiontype=\"Walk\"><defaultspeed>4</defaultspeed></action>")));
    entities.ReloadEntityFile(VX5FileReference(L"resources\\entities\\units\\soldier.xnt"));
    // The pointer found before the reload must still lead to the action, now with the speed of the
    // rewritten file.
    EXPECT_EQ(walk, type->FindModeAction(0, RMUnitAction::Walk, "", RMUnitAction::None, ""));
    EXPECT_FLOAT_EQ(4.0f, walk->defaultspeed);
}

TEST_F(RMEntityUnitTypeTest, ShouldLeaveTheDefaultModeOnANameThatIsNoMode)
{
    // No mode element is given, yet routing resolves to 2: the name is looked up among the known
    // mode names, not among the modes this type defines.
    const auto type = MakeType("<defaultmode>routing</defaultmode>");
    EXPECT_EQ(2, type->defaultmode);
    // The name has to be resolved before the field is written, so that a refused reload leaves the
    // 2 in place.
    EXPECT_THROW(Reload(*type, "<defaultmode>cavalry</defaultmode>"), VX5Exception);
    EXPECT_EQ(2, type->defaultmode);
}

TEST_F(RMEntityUnitTypeTest, ShouldAnswerForItsClassIdAndCacheNothing)
{
    const auto type = MakeType("");
    EXPECT_TRUE(type->IsKindOf(RMEntityUnitType::ClassId));
    EXPECT_TRUE(type->IsKindOf(VX5EntityBaseType::ClassId));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("SKEL")));
    // Caching reports success although AreResourcesCached stays false afterwards, so a caller
    // cannot take the first as proof of the second.
    EXPECT_TRUE(type->CacheResources(0));
    EXPECT_FALSE(type->AreResourcesCached());
}

// Missiles may be defined after their units, so the missile is checked once every definition is
// read: a type naming a missile type, or none, passes; one naming no type, or a type of another
// class, is refused with both names.
TEST_F(RMEntityUnitTypeTest, ShouldRefuseAMissileThatNamesNoMissileType)
{
    // One real missile and one real skeleton exist before the rows run, so the skeleton row fails
    // on its class and the boulder row on its missing type.
    Define("<entity><class>missile</class><type>javelin</type></entity>");
    DefineSkeleton("bones", {{"Idle", 1.0f}});
    struct Case
    {
        const char* missile;
        std::string message;
    } cases[] = {
        {"", ""},
        {"missile, javelin", ""},
        {"missile, boulder", "Unable to create unit missile: missile, boulder"},
        {"skeleton, bones", "Unable to create unit missile: skeleton, bones"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.missile);
        const std::string body =
            *c.missile != '\0' ? "<missileent type=\"stringlist\">" + std::string(c.missile) + "</missileent>" : "";
        // Reading raises nothing even for the names that are refused later; the error belongs to
        // CheckMissileType alone.
        const auto type = MakeType(body);
        // Stays empty when nothing is thrown, which is what the passing rows expect.
        std::string message;
        try
        {
            type->CheckMissileType();
        }
        catch (const VX5Exception& error)
        {
            message = error.what();
        }
        EXPECT_EQ(c.message, message);
    }
}

// A definition body and the message its reading raises.
struct ErrorCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of characters
    // GoogleTest accepts there, such as letters and digits.
    const char* name;
    std::string body;
    std::string message;
};

class RMEntityUnitTypeErrorTest : public RMUnitTypeFixture, public testing::WithParamInterface<ErrorCase>
{
protected:
    RMEntityUnitTypeErrorTest()
    {
        // Three states, numbered 0 to 2, of which the unnamed one is accepted; the row
        // PastTheSkeleton depends on this count. GoogleTest builds the fixture anew for each row,
        // so both skeletons are there before a body is read.
        DefineSkeleton("bones", {{"Idle", 1.0f}, {"", 1.0f}, {"Walk", 1.0f}});
        DefineSkeleton("badbones", {{"Idle", 1.0f}, {"Prance", 1.0f}});
    }
};

TEST_P(RMEntityUnitTypeErrorTest, ShouldRaiseTheMessage)
{
    try
    {
        MakeType(GetParam().body);
        // Reached when the body was accepted; without it such a row would pass with nothing
        // compared.
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(GetParam().message, error.what());
    }
}

const std::string Bones = "<skeleton type=\"stringlist\">skeleton, bones</skeleton>";

// The state rows follow last = firststate + numstates - 1: first 2 with count 0 gives 2 to 1. For
// -2 and -2147483647 the result, -2147483650, does not fit 32 bits and is reported as -2147483648.
// With bones, last state 3 is refused because the states end at 2. An action prints with its next
// type, as RunIdle, or with a dash and its variant, as AttackMelee-v. Unknown mode and action
// names are echoed as written, shield and particle names in lower case.
INSTANTIATE_TEST_SUITE_P(
    Messages, RMEntityUnitTypeErrorTest,
    testing::Values(
        ErrorCase{"ModeId", "<mode><id>cavalry</id></mode>", "Unrecognized unit mode: cavalry."},
        ErrorCase{"NoModeId", "<mode></mode>", "Unrecognized unit mode: ."},
        ErrorCase{"DefaultMode", "<defaultmode>Cavalry</defaultmode>", "Unrecognized unit mode: Cavalry."},
        ErrorCase{"SkeletonState",
                  "<mode><id>foot</id><skeleton type=\"stringlist\">skeleton, badbones</skeleton></mode>",
                  "Error encountered while extracting unit actions from bone files.\n\n"
                  "Unrecognized unit action: Prance."},
        ErrorCase{"LodMesh",
                  "<mode><id>foot</id><lod type=\"stringlist\">1, objectmesh, nothing</lod></mode>",
                  "Entity Error - Skeleton LOD Mesh Not Found (Class: objectmesh, Type: nothing)"},
        ErrorCase{
            "ConditionName",
            "<mode><id>foot</id><soundlayerflags type=\"stringlist\">shield, wings</soundlayerflags></mode>",
            "Unrecognized object sound layer: wings"},
        ErrorCase{"ShieldType", "<mode><id>foot</id><shieldtype>Tower</shieldtype></mode>",
                  "Unknown shield type: tower"},
        ErrorCase{"TriggerSound", "<mode><id>foot</id><missileimpactsoundtrigger sound=\"thud\"/></mode>",
                  "Unrecognized sound type in trigger: thud"},
        ErrorCase{"TriggerWithoutSound", "<mode><id>foot</id><missileimpactsoundtrigger/></mode>",
                  "Unrecognized sound type in trigger: "},
        ErrorCase{"SoundGroup",
                  "<mode><id>foot</id><missileimpactsoundtrigger sound=\"idle\"><soundgroup name=\"roar\"/>"
                  "</missileimpactsoundtrigger></mode>",
                  "Sound Group not found: roar"},
        ErrorCase{"ActionTypeMissing", "<mode><id>routing</id><action variant=\"a\"/></mode>",
                  "Unrecognized action type. (Mode: 2, Action: )"},
        ErrorCase{"ActionTypeName", "<mode><id>foot</id><action actiontype=\"Attack\"/></mode>",
                  "Unrecognized unit action: Attack."},
        ErrorCase{"NextActionTypeName",
                  "<mode><id>foot</id><action actiontype=\"Idle\" nextactiontype=\"Go\"/></mode>",
                  "Unrecognized unit action: Go."},
        ErrorCase{
            "SameAs",
            "<mode><id>foot</id>" + Bones +
                "<action actiontype=\"Run\" variant=\"v\"><sameas type=\"stringlist\">Stop, x, Idle, y"
                "</sameas></action></mode>",
            "Parsing Error: SameAs Action Type Not Found (Ent: soldier, Mode: 0, Action: Run, Variant: v, "
            "SameAsType: Stop, SameAsVariant: x, SameAsNextType: Idle, SameAsNextVariant: y)"},
        ErrorCase{
            "SameAsEmptyType",
            "<mode><id>foot</id><action actiontype=\"Run\"><sameas type=\"stringlist\">, , , </sameas>"
            "</action></mode>",
            "Parsing Error: SameAs Action Type Not Found (Ent: soldier, Mode: 0, Action: Run, Variant: , "
            "SameAsType: , SameAsVariant: , SameAsNextType: , SameAsNextVariant: )"},
        ErrorCase{"ParticleKind",
                  "<mode><id>foot</id><action actiontype=\"Idle\"><particletrigger particletype=\"Smoke\"/>"
                  "</action></mode>",
                  "Unrecognized particle type (smoke) in unit action trigger."},
        ErrorCase{
            "SyncType",
            "<mode><id>foot</id><action actiontype=\"Idle\"><syncaction actiontype=\"Hop\"/></action></mode>",
            "Unrecognized unit action: Hop."},
        ErrorCase{
            "SyncWithoutDirection",
            "<mode><id>foot</id><action actiontype=\"AttackMelee\" variant=\"v\"><syncaction "
            "actiontype=\"Dying\"/></action></mode>",
            "Sync action without a direction. (Ent: soldier, Mode: 0, Action: AttackMelee-v, Sync: Dying)"},
        ErrorCase{
            "SyncWithZeroDirection",
            "<mode><id>foot</id><action actiontype=\"AttackMelee\"><syncaction actiontype=\"Dying\">"
            "<dir type=\"stringlist\">0, 0</dir></syncaction></action></mode>",
            "Sync action without a direction. (Ent: soldier, Mode: 0, Action: AttackMelee, Sync: Dying)"},
        ErrorCase{
            "NoStates",
            "<mode><id>foot</id><action actiontype=\"Run\"><firststate>2</firststate><numstates>0</numstates>"
            "</action></mode>",
            "Invalid action states 2 to 1. (Ent: soldier, Mode: 0, Action: Run)"},
        ErrorCase{
            "LastBeforeFirst",
            "<mode><id>foot</id><action actiontype=\"Run\" nextactiontype=\"Idle\"><firststate>2</firststate>"
            "<laststate>1</laststate></action></mode>",
            "Invalid action states 2 to 1. (Ent: soldier, Mode: 0, Action: RunIdle)"},
        ErrorCase{"PastTheSkeleton",
                  "<mode><id>foot</id>" + Bones +
                      "<action "
                      "actiontype=\"Run\"><firststate>1</firststate><laststate>3</laststate></action></mode>",
                  "Invalid action states 1 to 3. (Ent: soldier, Mode: 0, Action: Run)"},
        ErrorCase{"CountPastTheLimit",
                  "<mode><id>foot</id><action actiontype=\"Run\"><firststate>-2</firststate>"
                  "<numstates>-2147483647</numstates></action></mode>",
                  "Invalid action states -2 to -2147483648. (Ent: soldier, Mode: 0, Action: Run)"},
        ErrorCase{"NegativeFirstState",
                  "<mode><id>foot</id><action "
                  "actiontype=\"Run\"><firststate>-1</firststate><laststate>0</laststate>"
                  "</action></mode>",
                  "Invalid action states -1 to 0. (Ent: soldier, Mode: 0, Action: Run)"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityUnitTypeTest, ShouldRaiseTheLoadErrorOfAnActionWithoutNode)
{
    const auto type = MakeType("");
    RMUnitAction action(RMUnitAction::Walk, "", RMUnitAction::None, "");
    try
    {
        // The 3 is just the mode number the message repeats; this type has no modes at all.
        action.Load(*type, 3, nullptr);
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // Both sides are C strings, so the characters are compared here; EXPECT_EQ would compare
        // the addresses.
        EXPECT_STREQ("Parsing Error: Action Initialization Failed (Ent: soldier, Mode: 3, Action: Walk)",
                     error.what());
    }
}
} // namespace
