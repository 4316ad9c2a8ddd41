// Tests of the world-object base: ids from id spaces and stored ids, update stamps, terrain light and its blend.
#include "game/world/RMWorldObject.h"

#include "game/RMGameTestSupport.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
struct StepCase
{
    uint32_t candidate;
    uint32_t andMask;
    uint32_t next;
};

class RMWorldObjectIdStep : public testing::TestWithParam<StepCase>
{
};

TEST_P(RMWorldObjectIdStep, ShouldCountTheMaskBitsFromBitOneUpWithBitZeroHighest)
{
    EXPECT_EQ(GetParam().next, RMWorldObject::NextIDCandidate(GetParam().candidate, GetParam().andMask));
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, RMWorldObjectIdStep,
    testing::Values(StepCase{0x10004, 0xFFFF, 0x10006}, StepCase{0x10006, 0xFFFF, 0x10008},
                    StepCase{0x10000, 0xFFFF, 0x10002}, StepCase{0x1FFFE, 0xFFFF, 0x10001},
                    StepCase{0x1FFFF, 0xFFFF, 0x10000}, StepCase{0x10001, 0xFFFF, 0x10003},
                    StepCase{0x80000000, 0xFFFF, 0x80000002}, StepCase{0x10, 0x3, 0x12}, StepCase{0x12, 0x3, 0x11},
                    StepCase{0x11, 0x3, 0x13}, StepCase{0x13, 0x3, 0x10}, StepCase{0x0, 0x1, 0x1},
                    StepCase{0x1, 0x1, 0x0}));

TEST(RMWorldObjectIdStep, ShouldVisitEveryValueOfTheSpaceOnceBeforeComingBack)
{
    const uint32_t start = 0x1ABCD;
    std::set<uint32_t> seen;
    uint32_t candidate = start;
    do
    {
        EXPECT_TRUE(seen.insert(candidate).second);
        EXPECT_EQ(0x10000u, candidate & ~0xFFFFu);
        candidate = RMWorldObject::NextIDCandidate(candidate, 0xFFFF);
    } while (candidate != start);
    EXPECT_EQ(65536u, seen.size());
}

class RMWorldObjectTest : public RMGameFixture
{
protected:
    std::unique_ptr<RMWorldObject> Make() { return std::make_unique<RMWorldObject>(App()); }

    static std::wstring ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"(nothing raised)";
    }
};

TEST_F(RMWorldObjectTest, ShouldGiveObjectsOfOneSpaceDifferentRegisteredIds)
{
    std::vector<std::unique_ptr<RMWorldObject>> objects;
    std::set<uint32_t> ids;
    for (int k = 0; k < 50; ++k)
    {
        objects.push_back(Make());
        objects.back()->AssignID(0xFFFF, 0x10000);
        const uint32_t id = objects.back()->GetID();
        EXPECT_GE(id, 0x10000u);
        EXPECT_LE(id, 0x1FFFFu);
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_EQ(objects.back().get(), Game().GetObjectById(id));
    }
    EXPECT_EQ(50u, Game().GetIDRegistry().size());
}

TEST_F(RMWorldObjectTest, ShouldTakeItsIdOutOfTheRegistryWhenItDies)
{
    auto object = Make();
    object->AssignID(0xFFFF, 0x80000000u);
    const uint32_t id = object->GetID();
    EXPECT_GE(id, 0x80000000u);
    object.reset();
    EXPECT_TRUE(Game().GetIDRegistry().empty());
    EXPECT_EQ(L"Could not find object!", ErrorOf([&] { Game().GetObjectById(id); }));
}

TEST_F(RMWorldObjectTest, ShouldRunOutOfASmallSpaceOnlyWhenEveryValueIsTaken)
{
    std::vector<std::unique_ptr<RMWorldObject>> objects;
    for (int k = 0; k < 4; ++k)
    {
        objects.push_back(Make());
        objects.back()->AssignID(0x3, 0x10000);
    }
    auto extra = Make();
    EXPECT_EQ(L"Ran out of ID space!", ErrorOf([&] { extra->AssignID(0x3, 0x10000); }));
    EXPECT_EQ(0u, extra->GetID());
    EXPECT_EQ(4u, Game().GetIDRegistry().size());
}

TEST_F(RMWorldObjectTest, ShouldNeverGiveAnObjectItsPreviousIdBack)
{
    auto first = Make();
    auto second = Make();
    first->AssignID(0x1, 0x10000);
    second->AssignID(0x1, 0x10000);
    // Two values, both taken: a new id for the first could only be its own old one.
    const uint32_t previous = first->GetID();
    EXPECT_EQ(L"Ran out of ID space!", ErrorOf([&] { first->AssignID(0x1, 0x10000); }));
    EXPECT_EQ(0u, Game().GetIDRegistry().count(previous));

    // With room, the object moves to another value.
    auto third = Make();
    third->AssignID(0x3, 0x20000);
    const uint32_t before = third->GetID();
    third->AssignID(0x3, 0x20000);
    EXPECT_NE(before, third->GetID());
    EXPECT_EQ(0u, Game().GetIDRegistry().count(before));
    EXPECT_EQ(third.get(), Game().GetObjectById(third->GetID()));
}

TEST_F(RMWorldObjectTest, ShouldLeaveAnotherObjectsIdRegisteredWhenAnObjectThatLostItsIdDies)
{
    auto first = Make();
    auto second = Make();
    first->AssignID(0x1, 0x10000);
    second->AssignID(0x1, 0x10000);
    const uint32_t lost = first->GetID();
    EXPECT_THROW(first->AssignID(0x1, 0x10000), VX5Exception);
    // The value the first object gave up goes to a third, then the first object dies.
    auto third = Make();
    third->CheckIDConflict(lost);
    first.reset();
    EXPECT_EQ(third.get(), Game().GetObjectById(lost));
}

TEST_F(RMWorldObjectTest, ShouldRefuseOverlappingMasksAndChangeNothing)
{
    auto object = Make();
    object->AssignID(0xFFFF, 0x10000);
    const uint32_t id = object->GetID();
    EXPECT_EQ(L"AND mask and OR mask overlap.", ErrorOf([&] { object->AssignID(0xFFFF, 0x18000); }));
    EXPECT_EQ(id, object->GetID());
    EXPECT_EQ(object.get(), Game().GetObjectById(id));
}

TEST_F(RMWorldObjectTest, ShouldNeverAcceptTheCandidateZero)
{
    auto first = Make();
    first->AssignID(0x1, 0x0);
    EXPECT_EQ(1u, first->GetID());
    auto second = Make();
    EXPECT_EQ(L"Ran out of ID space!", ErrorOf([&] { second->AssignID(0x1, 0x0); }));
}

TEST_F(RMWorldObjectTest, ShouldRestoreStoredIdsAndRefuseOnesHeldByAnother)
{
    auto holder = Make();
    auto object = Make();
    holder->CheckIDConflict(65537);
    EXPECT_EQ(65537u, holder->GetID());

    // The object's own id: nothing happens.
    object->CheckIDConflict(0x1234);
    object->CheckIDConflict(0x1234);
    EXPECT_EQ(0x1234u, object->GetID());
    EXPECT_EQ(object.get(), Game().GetObjectById(0x1234));

    // Another free value: the object moves there.
    object->CheckIDConflict(0x2345);
    EXPECT_EQ(0u, Game().GetIDRegistry().count(0x1234));
    EXPECT_EQ(object.get(), Game().GetObjectById(0x2345));

    // A value held by another object: refused, the other keeps it, the object's old id is gone.
    EXPECT_EQ(L"Conflicting IDs: 65537", ErrorOf([&] { object->CheckIDConflict(65537); }));
    EXPECT_EQ(holder.get(), Game().GetObjectById(65537));
    EXPECT_EQ(0u, Game().GetIDRegistry().count(0x2345));
}

// A saved game restores ids of the space that objects made by code during its load draw from, so a drawn id can
// meet a stored one by chance: the drawn one yields, a stored one never does.
TEST_F(RMWorldObjectTest, ShouldMoveADrawnIdOutOfTheWayOfAStoredOne)
{
    auto made = Make();
    made->AssignID(0xFFFF, 0x10000);
    const uint32_t drawn = made->GetID();
    auto loaded = Make();
    loaded->CheckIDConflict(drawn);
    EXPECT_EQ(drawn, loaded->GetID());
    EXPECT_EQ(loaded.get(), Game().GetObjectById(drawn));
    EXPECT_NE(drawn, made->GetID());
    EXPECT_EQ(0x10000u, made->GetID() & 0xFFFF0000u) << "The new id is of the same space.";
    EXPECT_EQ(made.get(), Game().GetObjectById(made->GetID()));

    // The restored id is a stored one now: another stored one of that value is refused.
    auto again = Make();
    EXPECT_EQ(L"Conflicting IDs: " + std::to_wstring(drawn), ErrorOf([&] { again->CheckIDConflict(drawn); }));
    EXPECT_EQ(loaded.get(), Game().GetObjectById(drawn));
}

// Stored ids taking the place of drawn ones and of each other, in a seeded random order, against the plain account
// of who holds an id: every object that holds one is registered under it, and nothing else is.
TEST_F(RMWorldObjectTest, ShouldKeepTheRegistryAsThePlainAccountThroughStoredAndDrawnIds)
{
    constexpr uint32_t DrawnAnd = 0x3F;
    constexpr uint32_t DrawnOr = 0x10000;
    std::vector<std::unique_ptr<RMWorldObject>> objects;
    for (int k = 0; k < 24; ++k)
        objects.push_back(Make());
    // An object is registered from its first id on until a stored id is refused to it.
    std::vector<bool> holds(objects.size(), false);
    std::mt19937 random(115);
    for (int step = 0; step < 2000; ++step)
    {
        const size_t k = random() % objects.size();
        RMWorldObject& object = *objects[k];
        if (random() % 3 == 0)
        {
            object.AssignID(DrawnAnd, DrawnOr);
            holds[k] = true;
        }
        else
        {
            // Stored ids from the drawn space and beside it, so that they meet drawn and stored holders alike.
            const uint32_t stored = DrawnOr + static_cast<uint32_t>(random() % 96);
            const uint32_t before = object.GetID();
            const std::wstring error = ErrorOf([&] { object.CheckIDConflict(stored); });
            if (error != L"(nothing raised)")
            {
                ASSERT_EQ(L"Conflicting IDs: " + std::to_wstring(stored), error);
                holds[k] = false;
            }
            else if (stored != before)
            {
                ASSERT_EQ(stored, object.GetID());
                holds[k] = true;
            }
        }
        size_t held = 0;
        for (size_t j = 0; j < objects.size(); ++j)
            if (holds[j])
            {
                ++held;
                ASSERT_EQ(objects[j].get(), Game().GetObjectById(objects[j]->GetID())) << "step " << step;
            }
        ASSERT_EQ(held, Game().GetIDRegistry().size()) << "step " << step;
    }
}

TEST_F(RMWorldObjectTest, ShouldCountTimeSinceTheLastUpdateFromItsStamps)
{
    Game().GetGameTime().SetMsecInDay(1000.0f);
    Game().GetGameTime().Advance(250.0f);
    auto object = Make();
    EXPECT_EQ(0.0f, object->GetSecondsSinceUpdate());
    EXPECT_EQ(0.0f, object->GetDaysSinceUpdate());
    Game().GetGameTime().Advance(500.0f);
    EXPECT_FLOAT_EQ(0.5f, object->GetSecondsSinceUpdate());
    EXPECT_FLOAT_EQ(0.5f, object->GetDaysSinceUpdate());
    object->StampUpdateTime();
    EXPECT_EQ(0.0f, object->GetSecondsSinceUpdate());
    EXPECT_DOUBLE_EQ(0.75, object->GetSecondsStamp());

    object->viewLevel = 1;
    object->SetFlags(0x400);
    Game().GetGameTime().Advance(500.0f);
    object->ResetUpdateState();
    EXPECT_EQ(0u, object->viewLevel);
    EXPECT_EQ(0u, object->GetFlags());
    EXPECT_EQ(0.0f, object->GetSecondsSinceUpdate());
    EXPECT_EQ(0.0f, object->GetDaysSinceUpdate());
}

// Sets one light vector of the first season (the season time is 0), with intensity 1.
void SetLight(VX5TerrainEngine& engine, uint32_t kind, const VX5Vector3D& value)
{
    VX5TerrainLightEntry entry = engine.GetLighting(0);
    VX5Vector4& target = kind == VX5TerrainEngine::LightDirection ? entry.direction
                         : kind == VX5TerrainEngine::LightDiffuse ? entry.diffuse
                                                                  : entry.ambient;
    target = VX5Vector4{value.x, value.y, value.z, 1.0f};
    engine.SetLighting(0, entry);
}

// A terrain of patches of 33 x 33 samples 0.36 apart (11.52 units wide), light from straight
// above, diffuse (0.5, 0.5, 0.5) and ambient (0.1, 0.2, 0.3).
class RMWorldObjectLight : public RMWorldObjectTest
{
protected:
    RMWorldObjectLight() : m_type(nullptr, nullptr)
    {
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(33, 33, 0.36f);
        SetLight(*engine, VX5TerrainEngine::LightDirection, VX5Vector3D(0.0f, 1.0f, 0.0f));
        SetLight(*engine, VX5TerrainEngine::LightDiffuse, VX5Vector3D(0.5f, 0.5f, 0.5f));
        SetLight(*engine, VX5TerrainEngine::LightAmbient, VX5Vector3D(0.1f, 0.2f, 0.3f));
        Game().SetTerrainEngine(std::move(engine));
    }

    VX5EntityTerrainPatchType m_type;
};

TEST_F(RMWorldObjectLight, ShouldBeWhiteWithoutAPatch)
{
    auto object = Make();
    VX5Colour colour;
    object->GetTerrainLight(colour, VX5Vector(1.0f, 1.0f), nullptr);
    EXPECT_EQ(VX5Colour(1.0f, 1.0f, 1.0f, 1.0f).r, colour.r);
    EXPECT_EQ(1.0f, colour.g);
    EXPECT_EQ(1.0f, colour.b);
    EXPECT_EQ(1.0f, colour.a);
}

TEST_F(RMWorldObjectLight, ShouldAddTheDiffuseLightFallingOnAFlatPatch)
{
    auto object = Make();
    const RMWorldPatch patch(&m_type, 1, 0);
    VX5Colour colour;
    object->GetTerrainLight(colour, VX5Vector(15.0f, 3.0f), &patch);
    const double diffuse = 0.5 * static_cast<double>(0.8f);
    EXPECT_FLOAT_EQ(static_cast<float>(0.1f + diffuse), colour.r);
    EXPECT_FLOAT_EQ(static_cast<float>(0.2f + diffuse), colour.g);
    EXPECT_FLOAT_EQ(static_cast<float>(0.3f + diffuse), colour.b);
    EXPECT_EQ(1.0f, colour.a);
}

TEST_F(RMWorldObjectLight, ShouldBeTheAmbientColourWhereTheGroundFacesAwayFromTheLight)
{
    // The patch type has no normal map, so the ground faces straight up; the light comes from below.
    SetLight(*Game().GetTerrainEngine(), VX5TerrainEngine::LightDirection, VX5Vector3D(0.0f, -1.0f, 0.0f));
    auto object = Make();
    const RMWorldPatch patch(&m_type, 0, 0);
    VX5Colour colour;
    object->GetTerrainLight(colour, VX5Vector(2.0f, 2.0f), &patch);
    EXPECT_EQ(0.1f, colour.r);
    EXPECT_EQ(0.2f, colour.g);
    EXPECT_EQ(0.3f, colour.b);
}

TEST_F(RMWorldObjectLight, ShouldReadTheNormalOfTheVertexCellUnderThePosition)
{
    // Every vertex but (2, 1) has nx = 0; that one has nx = 254 / 127 - 1 = 1, so a light along
    // (1, 0, 0) falls on it alone.
    std::vector<uint8_t> normals(33 * 33 * 3, 127);
    const size_t at = (1 * 33 + 2) * 3;
    normals[at] = 254;
    m_type.SetNormalMap(normals, 33, 33);
    SetLight(*Game().GetTerrainEngine(), VX5TerrainEngine::LightDirection, VX5Vector3D(1.0f, 0.0f, 0.0f));
    auto object = Make();
    const RMWorldPatch patch(&m_type, 0, 0);
    VX5Colour lit;
    VX5Colour dark;
    object->GetTerrainLight(lit, VX5Vector(2 * 0.36f + 0.1f, 0.36f + 0.1f), &patch);
    object->GetTerrainLight(dark, VX5Vector(0.1f, 0.1f), &patch);
    EXPECT_FLOAT_EQ(static_cast<float>(0.1f + 0.5 * static_cast<double>(0.8f)), lit.r);
    EXPECT_EQ(0.1f, dark.r);
}

TEST_F(RMWorldObjectLight, ShouldReadInsideThePatchForPositionsOffIt)
{
    m_type.SetNormalMap(std::vector<uint8_t>(33 * 33 * 3, 127), 33, 33);
    RMWorldPatch patch(&m_type, 0, 0);
    auto mask = std::make_unique<RMWorldPatch::SeasonalMask>();
    mask->fill(0x01);
    patch.SetSeasonalMask(std::move(mask));
    auto object = Make();
    VX5Colour colour;
    // Far beyond the patch, on its far edge and before the map: the vertex and the seasonal cell
    // read stay within the patch's tables.
    for (const VX5Vector& position : {VX5Vector(500.0f, 500.0f), VX5Vector(11.52f, 11.52f), VX5Vector(-3.0f, -7.0f)})
    {
        object->GetTerrainLight(colour, position, &patch);
        EXPECT_EQ(0.75f, colour.a);
    }
}

struct SeasonMaskCase
{
    float day;
    uint8_t maskByte;
    float alpha;
};

class RMWorldObjectSeason : public RMWorldObjectLight, public testing::WithParamInterface<SeasonMaskCase>
{
};

TEST_P(RMWorldObjectSeason, ShouldTakeTheAlphaFromTheSeasonBitOfTheCell)
{
    Game().GetGameTime().SetDay(GetParam().day);
    RMWorldPatch patch(&m_type, 0, 0);
    auto mask = std::make_unique<RMWorldPatch::SeasonalMask>();
    mask->fill(0);
    // Sub-cell (3, 2) of the 16 x 16 division: index 2 x 16 + 3.
    (*mask)[2 * 16 + 3] = GetParam().maskByte;
    patch.SetSeasonalMask(std::move(mask));
    auto object = Make();
    VX5Colour colour;
    object->GetTerrainLight(colour, VX5Vector(3.5f * 0.72f, 2.5f * 0.72f), &patch);
    EXPECT_EQ(GetParam().alpha, colour.a);
}

// A year of 360 days: bit b for days 45b to 45b + 45.
INSTANTIATE_TEST_SUITE_P(Days, RMWorldObjectSeason,
                         testing::Values(SeasonMaskCase{0.0f, 0x01, 0.75f}, SeasonMaskCase{0.0f, 0x02, 1.0f},
                                         SeasonMaskCase{45.0f, 0x02, 0.75f}, SeasonMaskCase{359.0f, 0x80, 0.75f},
                                         SeasonMaskCase{360.0f, 0x01, 0.75f}, SeasonMaskCase{100.0f, 0x00, 1.0f},
                                         SeasonMaskCase{100.0f, 0xFB, 1.0f}));

TEST_F(RMWorldObjectTest, ShouldBlendTowardsTheTargetByTwoPerGameDay)
{
    Game().GetGameTime().SetMsecInDay(1000.0f);
    auto object = Make();
    Game().GetGameTime().Advance(100.0f);
    VX5Colour current(0.0f, 1.0f, 0.5f, 1.0f);
    const VX5Colour target(1.0f, 0.0f, 0.5f, 0.9f);
    EXPECT_TRUE(object->BlendTerrainLight(current, target, false));
    EXPECT_FLOAT_EQ(0.2f, current.r);
    EXPECT_FLOAT_EQ(0.8f, current.g);
    EXPECT_EQ(0.5f, current.b);
    EXPECT_FLOAT_EQ(0.9f, current.a);
}

TEST_F(RMWorldObjectTest, ShouldWriteNothingAfterNoTimeAndSayWhetherColoursDiffered)
{
    auto object = Make();
    VX5Colour current(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_FALSE(object->BlendTerrainLight(current, current, false));
    const VX5Colour target(0.7f, 0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(object->BlendTerrainLight(current, target, false));
    EXPECT_EQ(0.5f, current.r);

    EXPECT_FALSE(object->BlendTerrainLight(current, target, true));
    EXPECT_EQ(0.7f, current.r);
}
} // namespace
