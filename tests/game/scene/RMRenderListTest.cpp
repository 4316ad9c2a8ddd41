// Tests of the render lists: grouping by keys in the general slots, by unit pose in the unit
// slots, the list walk with its pass mask, and the record held inside a render object.
#include "game/scene/RMRenderList.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Keys = std::vector<std::pair<uintptr_t, uintptr_t>>;

RenderObject Keyed(uintptr_t key1, uintptr_t key2)
{
    RenderObject object;
    object.key1 = key1;
    object.key2 = key2;
    return object;
}

Keys KeysOf(const RenderList& list)
{
    Keys keys;
    for (const RenderObject& object : list.GetObjects())
        keys.emplace_back(object.key1, object.key2);
    return keys;
}

// A unit stand-in: the pose itself is the callback's first argument.
struct FakeUnit
{
    RenderUnitPose pose;
    int label = 0;
};

RenderUnitPose ReadFake(const void* unit)
{
    return static_cast<const FakeUnit*>(unit)->pose;
}

std::vector<int> LabelsOf(const RenderList& list)
{
    std::vector<int> labels;
    for (const RenderObject& object : list.GetObjects())
        labels.push_back(static_cast<const FakeUnit*>(object.a)->label);
    return labels;
}

// Types, variants and animations are told apart by address only.
const int TypeA = 0;
const int TypeB = 0;
const int Variant1 = 0;
const int Variant2 = 0;
const int Walk = 0;
const int Running = 0;

struct KeyCase
{
    const char* name;
    Keys added;
    Keys expected;
};

class RMRenderListKeys : public testing::TestWithParam<KeyCase>
{
};

const KeyCase KeyCases[] = {
    {"emptyListAppends", {{1, 7}}, {{1, 7}}},
    {"samePairGoesBeforeTheFirst", {{1, 7}, {2, 7}, {1, 7}}, {{1, 7}, {1, 7}, {2, 7}}},
    {"newKey1GoesToTheEndOfItsGroup", {{1, 7}, {2, 7}, {5, 9}, {3, 7}}, {{1, 7}, {2, 7}, {3, 7}, {5, 9}}},
    {"newKey2IsAppended", {{1, 7}, {1, 9}, {1, 8}}, {{1, 7}, {1, 9}, {1, 8}}},
};
} // namespace

TEST_P(RMRenderListKeys, ShouldGroupByTheSecondKeyThenTheFirst)
{
    RenderList list;
    for (const auto& [key1, key2] : GetParam().added)
        list.Insert(Keyed(key1, key2));
    EXPECT_EQ(GetParam().expected, KeysOf(list));
}

// A list filed again after emptying (a frame after a larger one, and after a smaller one) keeps
// the same order and reuses the nodes it had.
TEST_P(RMRenderListKeys, ShouldGroupTheSameWayWhenFiledAgainAfterEmptying)
{
    RenderList list;
    for (int extra = 0; extra < 5; ++extra)
        list.Insert(Keyed(40 + extra, 41));
    std::set<const RenderObject*> nodes;
    for (const RenderObject& object : list.GetObjects())
        nodes.insert(&object);
    for (int frame = 0; frame < 2; ++frame)
    {
        list.Clear();
        EXPECT_EQ(0u, list.GetCount());
        for (const auto& [key1, key2] : GetParam().added)
            list.Insert(Keyed(key1, key2));
        EXPECT_EQ(GetParam().expected, KeysOf(list)) << "frame " << frame;
        for (const RenderObject& object : list.GetObjects())
            EXPECT_EQ(1u, nodes.count(&object)) << "frame " << frame << ": a node of the first frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RMRenderListKeys, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(RMRenderList, ShouldGroupUnitsByTypeVariantAndCloseAnimationTimes)
{
    struct UnitCase
    {
        const char* name;
        std::vector<FakeUnit> units;
        std::vector<int> expected;
    };
    const UnitCase cases[] = {
        // Same type and variant in the same animation 0.04 apart: the new unit goes first.
        {"closePose",
         {{{&TypeA, &Variant1, &Walk, &Walk, 1.0f}, 1}, {{&TypeA, &Variant1, &Walk, &Walk, 1.04f}, 2}},
         {2, 1}},
        // 0.06 apart: no place in the group, so it is appended.
        {"farPose",
         {{{&TypeA, &Variant1, &Walk, &Walk, 1.0f}, 1}, {{&TypeA, &Variant1, &Walk, &Walk, 1.06f}, 2}},
         {1, 2}},
        // Another next animation is another pose.
        {"otherAnimation",
         {{{&TypeA, &Variant1, &Walk, &Walk, 1.0f}, 1}, {{&TypeA, &Variant1, &Walk, &Running, 1.0f}, 2}},
         {1, 2}},
        // A new variant of the last type in the list is appended.
        {"newVariantOfTheLastType",
         {{{&TypeB, &Variant1, &Walk, &Walk, 0.0f}, 1}, {{&TypeA, &Variant1, &Walk, &Walk, 0.0f}, 2},
          {{&TypeA, &Variant2, &Walk, &Walk, 0.0f}, 3}},
         {1, 2, 3}},
        // A unit of a type met earlier goes before that type's last member, before the next type.
        {"typeMetEarlier",
         {{{&TypeA, &Variant1, &Walk, &Walk, 0.0f}, 1}, {{&TypeB, &Variant1, &Walk, &Walk, 0.0f}, 2},
          {{&TypeA, &Variant1, &Running, &Running, 0.0f}, 3}},
         {3, 1, 2}},
        // A new variant of a type whose variant group exists goes before that group's last member.
        {"variantMetEarlier",
         {{{&TypeA, &Variant1, &Walk, &Walk, 0.0f}, 1}, {{&TypeA, &Variant2, &Walk, &Walk, 0.0f}, 2},
          {{&TypeA, &Variant1, &Running, &Running, 0.0f}, 3}},
         {3, 1, 2}},
    };
    for (const UnitCase& c : cases)
    {
        RenderList list;
        std::deque<FakeUnit> units(c.units.begin(), c.units.end());
        for (FakeUnit& unit : units)
        {
            RenderObject object;
            object.a = &unit;
            list.InsertUnit(object, &ReadFake);
        }
        EXPECT_EQ(c.expected, LabelsOf(list)) << c.name;
    }
}

// A list kept over frames files each frame as a new list would: what its index knew of the frames
// before, whose keys came in another order or not at all, never decides a place.
TEST(RMRenderList, ShouldFileEachFrameAsANewListWould)
{
    VX5Random random(23);
    RenderList kept;
    for (int frame = 0; frame < 60; ++frame)
    {
        Keys added(1 + random.Next() % 40);
        for (auto& [key1, key2] : added)
        {
            // Every other frame brings groups the frame before had not.
            key2 = 1 + random.Next() % (frame % 2 == 0 ? 4 : 9);
            key1 = 1 + random.Next() % 5;
        }
        RenderList fresh;
        kept.Clear();
        for (const auto& [key1, key2] : added)
        {
            fresh.Insert(Keyed(key1, key2));
            kept.Insert(Keyed(key1, key2));
        }
        ASSERT_EQ(KeysOf(fresh), KeysOf(kept)) << "frame " << frame;
    }
}

// The units' index must give the order of the plain walk from the front, on random frames of a
// few types, variants and animations whose times often fall within the tolerance, filed again
// after emptying (the indexed list kept from the frames before), and in a list that took an
// object by its keys first.
TEST(RMRenderList, ShouldFileUnitsThroughTheIndexInTheOrderOfTheWalk)
{
    static const char types[3] = {};
    static const char variants[3] = {};
    static const char animations[2] = {};
    VX5Random random(17);
    const auto pick = [&random](uint32_t count) { return random.Next() % count; };
    RenderList indexed;
    for (int frame = 0; frame < 40; ++frame)
    {
        std::deque<FakeUnit> units(static_cast<size_t>(1 + pick(300)));
        int label = 0;
        for (FakeUnit& unit : units)
        {
            unit.pose.type = &types[pick(3)];
            unit.pose.variant = &variants[pick(3)];
            unit.pose.currentAnimation = &animations[pick(2)];
            unit.pose.nextAnimation = pick(4) == 0 ? &animations[pick(2)] : unit.pose.currentAnimation;
            unit.pose.animationTime = 0.01f * static_cast<float>(pick(30));
            unit.label = ++label;
        }
        const bool keyedFirst = frame % 5 == 4;
        RenderList walked;
        FakeUnit keyedUnit;
        for (int fill = 0; fill < 2; ++fill)
        {
            indexed.Clear();
            walked.Clear();
            if (keyedFirst)
            {
                RenderObject keyed = Keyed(1, 2);
                keyed.a = &keyedUnit;
                indexed.Insert(keyed);
                walked.Insert(keyed);
            }
            for (FakeUnit& unit : units)
            {
                RenderObject object;
                object.a = &unit;
                indexed.InsertUnit(object, &ReadFake);
                walked.InsertUnitByWalk(object, &ReadFake);
            }
            ASSERT_EQ(LabelsOf(walked), LabelsOf(indexed)) << "frame " << frame << ", fill " << fill;
        }
    }
}

TEST(RMRenderList, ShouldCallEveryObjectWithThePassShaderAndSkipOthersByPassMask)
{
    struct Call
    {
        uintptr_t a;
        VX5Shader* shader;
        float distance;
    };
    static std::vector<Call> calls;
    calls.clear();
    const RenderCallback record = [](void* a, VX5EntityMesh*, VX5Shader* shader, const RenderRecord& c) {
        calls.push_back({reinterpret_cast<uintptr_t>(a), shader, c.GetDistance()});
    };
    RenderList list;
    for (uint32_t mask : {0u, 1u, 2u})
    {
        RenderObject object = Keyed(mask, mask);
        object.callback = record;
        object.a = reinterpret_cast<void*>(static_cast<uintptr_t>(10 + mask));
        object.c = RenderRecord::Distance(2.5f * static_cast<float>(mask), 4);
        object.passMask = mask;
        list.Insert(object);
    }
    auto* shader = reinterpret_cast<VX5Shader*>(static_cast<uintptr_t>(0x40));
    list.Draw(shader);
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(10u, calls[0].a);
    EXPECT_EQ(shader, calls[1].shader);
    EXPECT_EQ(5.0f, calls[2].distance);
    calls.clear();
    list.Draw(shader, 2);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(12u, calls[0].a);
    EXPECT_EQ(4u, list.GetObjects().back().c.values[1]);
    list.Clear();
    EXPECT_EQ(0u, list.GetCount());
}
