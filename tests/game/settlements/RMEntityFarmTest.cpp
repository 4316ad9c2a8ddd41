// Tests of the farm: its type's keys, the seasonal harvest, the decay of its store, the fire and its
// limits by campaign phase, the crop fields as they burn, the map grid and its map and saved records,
// its answers for every faction and to the camera, its crop cover and its food pile.
#include "game/RMMapRecordBytes.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFarmType.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every farm in these tests is placed for this faction, which is why the faction test further down
// can tell an owner's answer from a stranger's.
constexpr int32_t Red = 0;
using Phase = RMGame::GamePhase;

// Gives the raw bytes the name "building record". The tests compare Position() with the byte count
// after a read, which shows that the reader took the whole record and nothing past it.
class RecordStream : public RMMapStream
{
public:
    explicit RecordStream(const std::vector<uint8_t>& bytes) : RMMapStream(bytes, "building record") {}
};

// A farm record of a version from 36 to 42 (no region) at (10.9, 10.7), then what follows it.
RMMapBytes FarmRecordOf(uint32_t id = 0x4600)
{
    // The coordinates lie off the map grid on purpose: reading them must snap 10.9 up to 11.52 and
    // 10.7 down to 10.08, so a reader that kept the raw values would be caught.
    RMMapBytes bytes;
    bytes.Text("Fundus").U32(id).F32(10.9f).F32(10.7f).F32(0.0f).F32(0.0f).U8(0).U8(0).U8(0);
    return bytes;
}

// Fixes the rules and the calendar that the expected numbers below rest on. A change to the rates,
// the year's length or the phase here shifts the results of several tests.
class RMEntityFarmTest : public RMBuildingLifeFixture
{
protected:
    RMEntityFarmTest()
    {
        // The four rates differ, so the harvest rate alone tells which quarter was chosen. With a
        // year of 360 days each quarter is 90 days long.
        SetRule("constwinterfarmrate", 1.0f);
        SetRule("constspringfarmrate", 2.0f);
        SetRule("constsummerfarmrate", 3.0f);
        SetRule("constfallfarmrate", 4.0f);
        SetRule("constfarmhealdays", 10.0f);
        Game().GetGameTime().SetDaysInYear(360.0f);
        // In this phase the fire has its full effect. The tests of earlier phases set their own
        // before they place a farm.
        Game().SetGamePhase(Phase::FirstLeader);
    }
    // Each call places another complete farm, so a test can call it twice for two independent
    // farms. The unchecked cast holds because the type handed to Place is a farm type.
    RMEntityFarm& Farm()
    {
        return static_cast<RMEntityFarm&>(Place(TypeFrom<RMEntityFarmType>("<article>Building_Test</article>"), Red, 1.0f));
    }
    // Turns a refusal into its message, and a read that succeeds into an empty text. An exception
    // of another kind is not caught and fails the test.
    std::string ReadError(RMEntityFarm& farm, const std::vector<uint8_t>& bytes, uint32_t version)
    {
        RecordStream stream(bytes);
        try
        {
            farm.ReadMapRecord(stream.Reader(), version);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "";
    }
};

TEST_F(RMEntityFarmTest, ShouldAcceptItsNineKeys)
{
    // A reference is written as a class and a type name, so "mesh, wheat" must give the type name
    // "wheat". A colour is four numbers in the order r, g, b, a: the second value of the harvest
    // colour, 0.25, is its g.
    const RMEntityFarmType& type = TypeFrom<RMEntityFarmType>(
        "<harvestamount>5</harvestamount><reqburnpoints>6</reqburnpoints><harvestmandays>7</harvestmandays>"
        "<cropmesh type=\"stringlist\">mesh, wheat</cropmesh>"
        "<harvestparticleemitter type=\"stringlist\">psys, chaff</harvestparticleemitter>"
        "<fireparticleemitter type=\"stringlist\">psys, fireparticleemitter</fireparticleemitter>"
        "<smokeparticleemitter type=\"stringlist\">psys, smokeparticleemitter</smokeparticleemitter>"
        "<harvestcolour type=\"stringlist\">0.5, 0.25, 0, 1</harvestcolour>"
        "<burncolour type=\"stringlist\">0, 0, 0, 0.5</burncolour>");
    EXPECT_EQ(5.0f, type.harvestamount);
    EXPECT_EQ(6.0f, type.reqburnpoints);
    EXPECT_EQ(7.0f, type.harvestmandays);
    EXPECT_EQ("wheat", type.cropmesh.typeName);
    EXPECT_EQ("chaff", type.harvestparticleemitter.typeName);
    EXPECT_EQ("fireparticleemitter", type.fireparticleemitter.typeName);
    EXPECT_EQ("smokeparticleemitter", type.smokeparticleemitter.typeName);
    EXPECT_EQ(0.25f, type.harvestcolour.g);
    EXPECT_EQ(0.5f, type.burncolour.a);
    // An empty definition shows the defaults that a type keeps when its keys are absent.
    const RMEntityFarmType& plain = TypeFrom<RMEntityFarmType>("");
    EXPECT_EQ(100.0f, plain.harvestamount);
    EXPECT_EQ(1.0f, plain.burncolour.r);
}

TEST_F(RMEntityFarmTest, ShouldHarvestByTheQuarterOfTheYearLessTheBurntCrop)
{
    // The day and the two burn levels go in; rate is the harvest rate expected from them.
    struct Case
    {
        float day;
        float burnlevel;
        float activeburnlevel;
        float rate;
    };
    // Day 89.9 still belongs to the first quarter and day 90 to the second. Day 450 is past the
    // year's end and counts as day 90, hence rate 2. A quarter of the crop burnt leaves 2 x 0.75 =
    // 1.5, while a fire still burning at 0.2 stops the harvest altogether, whatever the season's
    // rate of 3.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f, 1.0f}, Case{89.9f, 0.0f, 0.0f, 1.0f}, Case{90.0f, 0.0f, 0.0f, 2.0f},
                          Case{180.0f, 0.0f, 0.0f, 3.0f}, Case{359.0f, 0.0f, 0.0f, 4.0f}, Case{450.0f, 0.0f, 0.0f, 2.0f},
                          Case{90.0f, 0.25f, 0.0f, 1.5f}, Case{180.0f, 0.0f, 0.2f, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.burnlevel << " " << c.activeburnlevel);
        // A new farm for each case keeps the burn levels of the case before out of the result.
        RMEntityFarm& farm = Farm();
        Game().GetGameTime().SetDay(c.day);
        farm.burnlevel = c.burnlevel;
        farm.activeburnlevel = c.activeburnlevel;
        EXPECT_FLOAT_EQ(c.rate, farm.GetHarvestRate());
    }
}

TEST_F(RMEntityFarmTest, ShouldLoseStoredFoodFromThePreludeOn)
{
    // 36 days are a tenth of the 360-day year, so a loss of 500 a year takes 50 and leaves 950. In
    // the phase before the prelude nothing is lost.
    for (const auto [phase, left] : {std::pair{Phase::ReadyWardens, 1000.0f}, std::pair{Phase::Prelude, 950.0f}})
    {
        SCOPED_TRACE(static_cast<int>(phase));
        Game().SetGamePhase(phase);
        // Day 0 falls in the first quarter; with its rate at 0 no harvest refills the store and
        // hides the loss.
        SetRule("constwinterfarmrate", 0.0f);
        RMEntityFarm& farm = Farm();
        Game().GetGameTime().SetDay(0.0f);
        farm.cargo[RMCmdObject::CargoSupplies].amount = 1000.0f;
        // The stamp comes before the days pass, so that Update measures just those 36 days.
        farm.StampUpdateTime();
        PassDays(36.0f);
        farm.Update();
        EXPECT_NEAR(left, farm.cargo[RMCmdObject::CargoSupplies].amount, 0.01f) << "500 a year";
    }
}

TEST_F(RMEntityFarmTest, ShouldBurnAndEatTheStoreWithinThePhasesLimits)
{
    // The first three members set up the fire; burnlevel and food are what must be left of crop
    // and store after it.
    struct Case
    {
        Phase phase;
        float activeburnlevel;
        float days;
        float burnlevel;
        float food;
    };
    // A full fire burns 0.1 of the crop a day: 0.2 after two days, with 100 of the food gone as
    // well. Ten days would burn all of it, but the prelude stops at 0.5. The weaker fire manages
    // only 0.03 in three days, where a full one would reach 0.3.
    for (const Case& c : {// Before the first leader the crop burns to half and the store is spared.
                          Case{Phase::Prelude, 1.0f, 10.0f, 0.5f, 1000.0f},
                          Case{Phase::FirstLeader, 1.0f, 2.0f, 0.2f, 900.0f},
                          // A fire not fully set dies down by a sixth a day and burns slowly.
                          Case{Phase::Prelude, 0.6f, 3.0f, 0.03f, 1000.0f}})
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.phase) << " " << c.activeburnlevel);
        Game().SetGamePhase(c.phase);
        RMEntityFarm& farm = Farm();
        farm.cargo[RMCmdObject::CargoSupplies].amount = 1000.0f;
        farm.activeburnlevel = c.activeburnlevel;
        // The days are passed in directly, so the game clock plays no part in the result.
        farm.UpdateFire(c.days);
        EXPECT_NEAR(c.burnlevel, farm.burnlevel, 1e-5f);
        EXPECT_NEAR(c.food, farm.cargo[RMCmdObject::CargoSupplies].amount, 1e-3f);
    }
}

TEST_F(RMEntityFarmTest, ShouldPutOutAFullyBurntCropWithAnEmptyStore)
{
    // The fixture's phase applies here, and the store is left as a new farm has it. With no crop
    // and no food left to burn, the fire must go out completely within one short step, not just
    // die down a little.
    RMEntityFarm& farm = Farm();
    farm.burnlevel = 1.0f;
    farm.activeburnlevel = 1.0f;
    farm.UpdateFire(0.1f);
    EXPECT_EQ(0.0f, farm.activeburnlevel);
    EXPECT_FALSE(farm.IsBurning());

    Game().SetGamePhase(Phase::Prelude);
    // A second farm with the same levels, so that only the phase differs. Its fire must stay at
    // exactly 1, which also shows that a fully set fire does not die down with time.
    RMEntityFarm& early = Farm();
    early.burnlevel = 1.0f;
    early.activeburnlevel = 1.0f;
    early.UpdateFire(0.1f);
    EXPECT_EQ(1.0f, early.activeburnlevel) << "before the first leader the fire stays";
}

TEST_F(RMEntityFarmTest, ShouldShowItsFieldsBurntInTheirOrderWithFlamesAtTheBurnLine)
{
    RMEntityFarm& farm = Farm();
    // The fields are made directly, without a map record; their order in the vector is the order
    // in which they burn.
    farm.cropFields.resize(4);
    farm.burnlevel = 0.6f;
    farm.activeburnlevel = 1.0f;
    // Day 135 is the middle of the second quarter, where every field's growth must read 0.5.
    Game().GetGameTime().SetDay(135.0f);
    farm.UpdateCropFields();
    // A burn level of 0.6 over four fields is 0.6 x 4 = 2.4 fields: two burnt out, the third burnt
    // to 0.4 and the fourth untouched.
    const std::vector<float> burnt = {1.0f, 1.0f, 0.4f, 0.0f};
    // The flames stand on the last field that is wholly burnt, not on the third, which is only
    // partly burnt.
    const std::vector<float> flames = {0.0f, 1.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(burnt[i], farm.cropFields[i].burnt, 1e-5f);
        EXPECT_EQ(flames[i], farm.cropFields[i].onFire);
        EXPECT_FLOAT_EQ(0.5f, farm.cropFields[i].growth) << "halfway between planting and the milk-ripe date";
    }
    // The fields keep what the last update gave them, so the flames go only when UpdateCropFields
    // runs again after the fire is out.
    farm.activeburnlevel = 0.0f;
    farm.UpdateCropFields();
    EXPECT_EQ(0.0f, farm.cropFields[1].onFire) << "no flames once the fire is out";
}

TEST_F(RMEntityFarmTest, ShouldSnapToTheMapsGrid)
{
    // The grid's lines are 1.44 apart and the nearest one wins. 10.08 is 7 x 1.44 and stays; 10.9
    // is 7.57 steps and goes up to 8, which is 11.52; 10.7 is 7.43 steps and goes down to 7.
    for (const auto [coordinate, snapped] :
         {std::pair{10.08f, 10.08f}, std::pair{10.9f, 11.52f}, std::pair{10.7f, 10.08f}, std::pair{0.0f, 0.0f}})
        EXPECT_NEAR(snapped, RMEntityFarm::SnapToGrid(coordinate), 1e-5f) << coordinate;
}

TEST_F(RMEntityFarmTest, ShouldReadCropFieldsFromVersion39)
{
    RMMapBytes record = FarmRecordOf();
    // The count takes two bytes, low byte first. Each field then takes 13 bytes: two floats, two
    // cell numbers of two bytes each, and one byte for the variant.
    record.U8(2).U8(0);
    record.F32(1.0f).F32(2.0f).U8(3).U8(0).U8(4).U8(0).U8(5);
    record.F32(6.0f).F32(7.0f).U8(8).U8(0).U8(9).U8(0).U8(10);
    const std::vector<uint8_t> bytes = record.Bytes();
    RMEntityFarm& farm = Farm();
    RecordStream stream(bytes);
    farm.ReadMapRecord(stream.Reader(), 39);
    EXPECT_EQ(bytes.size(), stream.Position());
    // The building's own part of the record is read as well, and its position snapped to the grid.
    EXPECT_NEAR(11.52f, farm.position.x, 1e-5f);
    EXPECT_NEAR(10.08f, farm.position.y, 1e-5f);
    ASSERT_EQ(2u, farm.cropFields.size());
    EXPECT_EQ(1.0f, farm.cropFields[0].x);
    EXPECT_EQ(7.0f, farm.cropFields[1].z);
    EXPECT_EQ(3, farm.cropFields[0].cellX);
    EXPECT_EQ(9, farm.cropFields[1].cellZ);
    EXPECT_EQ(10, farm.cropFields[1].variant);
    // The record holds no burn state, so a field that has just been read starts unburnt.
    EXPECT_EQ(0.0f, farm.cropFields[1].burnt);

    // The first farm still stands, so this one's record carries an id of its own.
    RMEntityFarm& old = Farm();
    const std::vector<uint8_t> oldBytes = FarmRecordOf(0x4601).Bytes();
    RecordStream oldStream(oldBytes);
    // The bytes end where a count would begin. A reader that ignored the version would run past
    // the end here.
    old.ReadMapRecord(oldStream.Reader(), 38);
    EXPECT_EQ(oldBytes.size(), oldStream.Position()) << "version 38 holds no crop fields";
    EXPECT_TRUE(old.cropFields.empty());
}

TEST_F(RMEntityFarmTest, ShouldRefuseACropFieldCountBeyondTheRecordNamingTheFarm)
{
    RMMapBytes record = FarmRecordOf();
    // The count promises three fields, but only the 13 bytes of one follow.
    record.U8(3).U8(0).F32(1.0f).F32(2.0f).U8(3).U8(0).U8(4).U8(0).U8(5);
    RMEntityFarm& farm = Farm();
    const std::string error = ReadError(farm, record.Bytes(), 39);
    // Only the farm's name is looked for, so the message may be reworded as long as it tells which
    // building is at fault.
    EXPECT_NE(std::string::npos, error.find("Fundus")) << error;
    EXPECT_TRUE(farm.cropFields.empty()) << "nothing is kept of a refused record";
}

TEST_F(RMEntityFarmTest, ShouldWriteItsCropFieldsAfterTheBuildingsRecord)
{
    RMEntityFarm& farm = Farm();
    farm.cropFields.resize(1);
    farm.cropFields[0].x = 1.0f;
    farm.cropFields[0].z = 2.0f;
    farm.cropFields[0].cellX = 3;
    farm.cropFields[0].cellZ = 4;
    farm.cropFields[0].variant = 5;
    // Tell() gives the number of bytes written, which marks the end of the record when it is
    // copied out below.
    VX5Buffer out(nullptr);
    farm.WriteMapRecord(out, true);
    const std::vector<uint8_t> written(out.GetData(), out.GetData() + out.Tell());
    RMMapBytes fields;
    fields.U8(1).U8(0).F32(1.0f).F32(2.0f).U8(3).U8(0).U8(4).U8(0).U8(5);
    const std::vector<uint8_t> expected = fields.Bytes();
    // Stops the test on a record that is too short, because the iterator arithmetic below would
    // otherwise step back past the start of the vector.
    ASSERT_GE(written.size(), expected.size());
    EXPECT_EQ(expected, std::vector<uint8_t>(written.end() - static_cast<std::ptrdiff_t>(expected.size()), written.end()));
}

TEST_F(RMEntityFarmTest, ShouldKeepItsCropDamageInItsSavedRecord)
{
    RMEntityFarm& farm = Farm();
    farm.burnlevel = 0.25f;
    VX5XMLTree element(L"building");
    farm.Save(element);
    // Cleared between saving and loading, so that the 0.25 can only have come from the saved
    // element.
    farm.burnlevel = 0.0f;
    farm.Load(element);
    EXPECT_EQ(0.25f, farm.burnlevel);

    farm.burnlevel = 0.0f;
    VX5XMLTree none(L"building");
    farm.Save(none);
    // A value other than 0 before the load shows that Load resets the level when the element is
    // absent, and does not merely leave it alone.
    farm.burnlevel = 0.5f;
    farm.Load(none);
    EXPECT_EQ(0.0f, farm.burnlevel) << "no element reads as 0";
}
TEST_F(RMEntityFarmTest, ShouldAnswerTheFactionTestForEveryFaction)
{
    RMEntityFarm& farm = Farm();
    // The farm is placed for Red, yet it answers yes to the others too, even to no faction. This
    // test therefore cannot be used to find a farm's owner.
    for (const int32_t faction : {Red, 1, 2, RMCmdObject::NoFaction})
        EXPECT_TRUE(farm.IsControlledBy(faction)) << faction;
}

TEST_F(RMEntityFarmTest, ShouldJumpTheCameraToItKeepingTheCamerasOwnAngle)
{
    RMEntityFarm& farm = Farm();
    farm.SetPlacement(30.0f, 40.0f, 0.0f, 0.0f);
    // Gives the farm a definite entrance direction, so that a jump which turned to face it would
    // have something to follow.
    farm.entranceDir = VX5Vector(0.0f, 1.0f);
    CameraLogic& camera = Game().GetStrategyCamera();
    // Taken before the jump, as the jump's target angle is compared with it.
    const float angle = camera.GetAngle();
    farm.JumpCameraTo();
    // The cast is not checked at run time; it relies on this slot holding a jump action. An empty
    // slot stays null through the cast and is caught by the next line.
    const auto* jump = static_cast<const CameraLogic::ActionJump*>(camera.GetAction(CameraLogic::SlotJump));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(VX5Vector(30.0f, 40.0f), jump->GetTarget());
    EXPECT_FLOAT_EQ(angle, jump->GetTargetAngle()) << "not turned to face the entrance";
}

TEST_F(RMEntityFarmTest, ShouldHoldTheCropCoverOfTheGameWhenItIsMadeForEveryFieldItReads)
{
    RMEntityFarm& farm = Farm();
    ASSERT_NE(nullptr, farm.cropCover);
    EXPECT_EQ(RMGame::GetCropIndex(), farm.cropCover->layer);
    RMMapBytes record = FarmRecordOf();
    record.U8(1).U8(0).F32(1.0f).F32(2.0f).U8(3).U8(0).U8(4).U8(0).U8(5);
    const std::vector<uint8_t> bytes = record.Bytes();
    RecordStream stream(bytes);
    farm.ReadMapRecord(stream.Reader(), 39);
    ASSERT_EQ(1u, farm.cropFields.size());
    // The field points at the farm's own cover and not at a copy, so the farm must outlive any use
    // of its fields.
    EXPECT_EQ(farm.cropCover.get(), farm.cropFields[0].cover);
}

// The food pile that the map record makes follows the farm into and out of the view and burns as
// the farm's crop burns.
TEST_F(RMEntityFarmTest, ShouldHaveItsFoodPileFollowItsViewAndBurnWithIt)
{
    // The pile's class and type have to be known before the map record is read, because reading
    // the record is what makes the pile.
    App()->RegisterPrototypes();
    const std::unique_ptr<VX5ConfigNode> root =
        VX5ConfigNode::FromXMLText(App(), "<entity><class>cargopile</class><type>farmpile</type></entity>");
    root->FirstChild("entity");
    App()->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
    RMEntityFarm& farm = Farm();
    const std::vector<uint8_t> bytes = FarmRecordOf().Bytes();
    RecordStream stream(bytes);
    // Version 38 has no crop fields, so the plain building record is enough.
    farm.ReadMapRecord(stream.Reader(), 38);
    RMEntityCargoPile* pile = farm.cargo[RMCmdObject::CargoSupplies].pile.Get();
    ASSERT_NE(nullptr, pile);

    farm.viewState = 1;
    farm.viewLevel = 1;
    // This call hands the farm's view on to its pile. The level passes over as it is, 1 to 1, but
    // the state does not: 1 on the farm becomes 2 on the pile, while 0 stays 0.
    farm.ReleaseResources();
    EXPECT_EQ(2u, pile->viewState) << "in view with the farm";
    EXPECT_EQ(1u, pile->viewLevel);
    farm.viewState = 0;
    farm.viewLevel = 0;
    farm.ReleaseResources();
    EXPECT_EQ(0u, pile->viewState) << "out of view with the farm";
    EXPECT_EQ(0u, pile->viewLevel);

    // A pile with food in it burns on; an empty one goes out at once.
    farm.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
    farm.activeburnlevel = 1.0f;
    farm.Update();
    EXPECT_GT(pile->fireLevel, 0.0f);
    // Compared with the farm's present level instead of the 1 set above, since Update may change
    // the farm's fire before the pile takes it over.
    EXPECT_EQ(farm.activeburnlevel, pile->fireLevel) << "burns as the crop burns";
    farm.activeburnlevel = 0.0f;
    farm.Update();
    EXPECT_EQ(0.0f, pile->fireLevel) << "out with the crop's fire";
}
} // namespace
