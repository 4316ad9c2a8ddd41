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
