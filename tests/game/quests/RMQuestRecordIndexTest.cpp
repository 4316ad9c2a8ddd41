// Tests of the quests' record index against a search of the list, its peer.
#include "game/quests/RMQuestRecordIndex.h"

#include "game/quests/RMQuestData.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using TaskRecords = std::deque<RMQuestTaskData>;
using SubTaskRecords = std::vector<std::unique_ptr<RMQuestSubTaskData>>;

// The first record of the name in list order, as a search of the list finds it.
const RMQuestTaskData* Searched(const TaskRecords& records, const std::wstring& name)
{
    for (const RMQuestTaskData& record : records)
        if (record.name == name)
            return &record;
    return nullptr;
}

TaskRecords Named(const std::vector<std::wstring>& names)
{
    TaskRecords records;
    for (const std::wstring& name : names)
        records.emplace_back().name = name;
    return records;
}

struct OrderCase
{
    std::string name;
    std::vector<std::wstring> records;
    std::vector<std::wstring> asked;
};

class RMQuestRecordIndexOrder : public testing::TestWithParam<OrderCase>
{
};

TEST_P(RMQuestRecordIndexOrder, ShouldFindTheFirstRecordOfEachNameAsASearchDoes)
{
    const TaskRecords records = Named(GetParam().records);
    RMQuestRecordIndex<TaskRecords> index(records);
    index.Update();
    for (const std::wstring& name : GetParam().asked)
        EXPECT_EQ(Searched(records, name), index.Find(name)) << std::string(name.begin(), name.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestRecordIndexOrder,
    testing::Values(OrderCase{"InListOrder", {L"a", L"b", L"c"}, {L"a", L"b", L"c"}},
                    OrderCase{"Reversed", {L"a", L"b", L"c"}, {L"c", L"b", L"a"}},
                    OrderCase{"RecordsNeverAskedFor", {L"a", L"x", L"b", L"y", L"c"}, {L"a", L"b", L"c"}},
                    OrderCase{"NamesWithoutRecords", {L"a", L"c"}, {L"a", L"b", L"c", L"d"}},
                    // The second "a" follows the "b" found, yet the first "a" is the answer.
                    OrderCase{"RepeatedNames", {L"b", L"a", L"a", L"c"}, {L"b", L"a", L"a", L"c", L"a"}},
                    OrderCase{"AskedTwice", {L"a", L"b"}, {L"a", L"a", L"b", L"b"}},
                    OrderCase{"Empty", {}, {L"a"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Names that differ only in their ends, their case or their length are told apart as a search does.
INSTANTIATE_TEST_SUITE_P(
    Names, RMQuestRecordIndexOrder,
    testing::Values(OrderCase{"Prefixes", {L"o.t.sub", L"o.t.sub1", L"o.t.su"}, {L"o.t.su", L"o.t.sub1", L"o.t.sub", L"o.t.s", L"o.t.sub10"}},
                    OrderCase{"CaseCounts", {L"Fort", L"fort", L"FORT"}, {L"fort", L"FORT", L"Fort", L"fOrt"}},
                    OrderCase{"EmptyNames", {L"", L"a", L""}, {L"", L"a", L"", L"b"}},
                    OrderCase{"NoEmptyRecord", {L"a", L"b"}, {L"", L"a", L""}},
                    // Long names, and one that is another's prefix.
                    OrderCase{"LongNames",
                              {std::wstring(70000, L'x'), L"a", std::wstring(65535, L'y'), L"b"},
                              {L"a", std::wstring(70000, L'x'), L"b", std::wstring(65535, L'y'), std::wstring(69999, L'x')}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(RMQuestRecordIndex, ShouldAgreeWithASearchOnRandomListsAndQuestions)
{
    // Unique names, where the guess answers, and repeated ones, where the table does.
    for (const bool unique : {true, false})
    {
        for (uint32_t seed : {1u, 5u, 77u, 2024u})
        {
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> name(0, unique ? 80 : 40);
            std::uniform_int_distribution<int> step(0, 5);
            std::vector<std::wstring> names;
            for (int k = 0; k < 60; ++k)
                names.push_back(L"n" + std::to_wstring(unique ? k : name(random)));
            const TaskRecords records = Named(names);
            RMQuestRecordIndex<TaskRecords> index(records);
            index.Update();
            // Mostly in list order, now and then elsewhere: the saved game's usual order and its exceptions.
            for (size_t k = 0; k < 200; ++k)
            {
                const std::wstring asked = step(random) == 0 ? L"n" + std::to_wstring(name(random)) : names[k % names.size()];
                EXPECT_EQ(Searched(records, asked), index.Find(asked))
                    << (unique ? "unique" : "repeated") << ", seed " << seed << ", question " << k;
            }
        }
    }
}

TEST(RMQuestRecordIndex, ShouldEnterTheRecordsAddedSinceTheLastUpdateAndTheOneJustAppended)
{
    TaskRecords records = Named({L"a", L"b"});
    RMQuestRecordIndex<TaskRecords> index(records);
    index.Update();
    records.emplace_back().name = L"c";
    EXPECT_EQ(nullptr, index.Find(L"c")) << "not entered yet";
    index.Update();
    EXPECT_EQ(&records[2], index.Find(L"c"));
    records.emplace_back().name = L"d";
    index.AddLast();
    EXPECT_EQ(&records[3], index.Find(L"d"));
    EXPECT_EQ(&records[0], index.Find(L"a"));
    index.Clear();
    EXPECT_EQ(nullptr, index.Find(L"a"));
}

// Many records added after the index was built, by Update and by AddLast in turn: every earlier
// answer still holds.
TEST(RMQuestRecordIndex, ShouldKeepItsAnswersAsManyRecordsAreAdded)
{
    SubTaskRecords records;
    RMQuestRecordIndex<SubTaskRecords> index(records);
    index.Update();
    for (int k = 0; k < 12000; ++k)
    {
        records.push_back(std::make_unique<RMQuestSubTaskSimpleData>());
        records.back()->name = L"objective" + std::to_wstring(k / 20) + L".task" + std::to_wstring(k / 4 % 5) + L".sub" +
                               std::to_wstring(k % 4);
        if (k % 3 == 0)
            index.AddLast();
        else if (k % 3 == 2)
            index.Update();
    }
    index.Update();
    for (const std::unique_ptr<RMQuestSubTaskData>& record : records)
        ASSERT_EQ(record.get(), index.Find(record->name)) << std::string(record->name.begin(), record->name.end());
    EXPECT_EQ(nullptr, index.Find(L"objective600.task0.sub0"));
}

// A record that leaves the list moves those after it: the index answers from its table until it
// is brought up to date, then from the list as it now is.
TEST(RMQuestRecordIndex, ShouldFindTheOthersOnceARecordHasLeftTheList)
{
    SubTaskRecords records;
    for (const wchar_t* name : {L"o.t.a", L"o.t.b", L"o.t.c", L"o.t.d"})
    {
        records.push_back(std::make_unique<RMQuestSubTaskSimpleData>());
        records.back()->name = name;
    }
    RMQuestRecordIndex<SubTaskRecords> index(records);
    index.Update();
    EXPECT_EQ(records[0].get(), index.Find(L"o.t.a"));
    RMQuestSubTaskData* c = records[2].get();
    RMQuestSubTaskData* d = records[3].get();
    index.Forget(L"o.t.b");
    records.erase(records.begin() + 1);
    records.push_back(std::make_unique<RMQuestSubTaskSimpleData>());
    records.back()->name = L"o.t.b";
    index.AddLast();
    EXPECT_EQ(c, index.Find(L"o.t.c"));
    EXPECT_EQ(d, index.Find(L"o.t.d"));
    EXPECT_EQ(records.back().get(), index.Find(L"o.t.b"));
    index.Update();
    for (const std::unique_ptr<RMQuestSubTaskData>& record : records)
        EXPECT_EQ(record.get(), index.Find(record->name));
}
} // namespace
