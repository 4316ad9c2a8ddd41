// Tests of the progress records: their keys, their defaults and the families by element name.
#include "game/quests/RMQuestData.h"

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Parses mark-up given in the test itself, so a case needs no file.
VX5XMLTree Element(const std::string& text)
{
    return VX5XMLTree(std::string_view(text), false);
}

// The element as compact mark-up, so that saved and read values compare as text.
std::string Text(const VX5XMLTree& element)
{
    // WriteContent writes the element's own tags too. An expected text therefore begins with the
    // name the element was made with, such as r in the saving cases.
    std::ostringstream out;
    element.WriteContent(out);
    return out.str();
}

// The two defaults differ on purpose of the format: saving leaves a false flag out, so an absent
// flag has to be read as false even though a new record starts with true. If Load kept the
// constructor's value, an undiscovered task would come back discovered after saving and loading.
TEST(RMQuestDataTest, ShouldStartATaskRecordDiscoveredButReadOneWithoutTheFlagAsNot)
{
    const RMQuestTaskData made;
    EXPECT_TRUE(made.discovered);
    EXPECT_FALSE(made.tracked);

    RMQuestTaskData read;
    read.Load(Element("<TaskData><name>a.b</name></TaskData>"));
    EXPECT_EQ(read.name, L"a.b");
    EXPECT_FALSE(read.discovered);
    EXPECT_FALSE(read.tracked);
}

// The record types differ from case to case, so a case carries a function that builds its record
// and saves it into the element it is handed, instead of carrying the record.
struct SavedRecordCase
{
    const char* label;
    std::function<void(VX5XMLTree&)> save;
    const char* expected;
};

class RMQuestDataSaveTest : public testing::TestWithParam<SavedRecordCase>
{
};

// Save adds children to the given element and does not rename it, hence the r round each expected
// text. The flags discovered, tracked and complete are written only when true, and a completion
// date of 0 is left out. The value belonging to a family, such as accomplished or progress, is
// written even if false.
TEST_P(RMQuestDataSaveTest, ShouldLeaveOutFalseFlagsAndAlwaysWriteTheFamilyValue)
{
    VX5XMLTree element(L"r");
    GetParam().save(element);
    EXPECT_EQ(Text(element), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestDataSaveTest,
    testing::Values(
        SavedRecordCase{"objective_undiscovered",
                        [](VX5XMLTree& e) { RMQuestObjectiveData{L"o", false}.Save(e); }, "<r><name>o</name></r>"},
        SavedRecordCase{"objective_discovered", [](VX5XMLTree& e) { RMQuestObjectiveData{L"o", true}.Save(e); },
                        "<r><name>o</name><discovered>true</discovered></r>"},
        SavedRecordCase{"task_plain", [](VX5XMLTree& e) { RMQuestTaskData{L"o.t", false, false}.Save(e); },
                        "<r><name>o.t</name></r>"},
        SavedRecordCase{"task_tracked", [](VX5XMLTree& e) { RMQuestTaskData{L"o.t", true, true}.Save(e); },
                        "<r><name>o.t</name><tracked>true</tracked><discovered>true</discovered></r>"},
        SavedRecordCase{"simple_fresh",
                        [](VX5XMLTree& e) {
                            // A record with nothing but a name: its accomplished flag is still
                            // written, as false.
                            RMQuestSubTaskSimpleData record;
                            record.name = L"o.t.s";
                            record.Save(e);
                        },
                        "<r><name>o.t.s</name><accomplished>false</accomplished></r>"},
        SavedRecordCase{"counted_holding",
                        [](VX5XMLTree& e) {
                            // The state of a subtask during its hold: a date is set while complete
                            // is still false, so the date appears and the flag does not. 12.5 has
                            // an exact binary form, which keeps its text short.
                            RMQuestSubTaskCountedData record;
                            record.name = L"o.t.s";
                            record.completiondate = 12.5f;
                            record.numcompleted = 2;
                            record.Save(e);
                        },
                        "<r><name>o.t.s</name><completiondate>12.5</completiondate><numcompleted>2</numcompleted></r>"},
        SavedRecordCase{"incremental_complete",
                        [](VX5XMLTree& e) {
                            // The reverse of a hold: complete without a date, so the flag is
                            // written and the date is not.
                            RMQuestSubTaskIncrementalData record;
                            record.name = L"o.t.s";
                            record.complete = true;
                            record.progress = 0.5f;
                            record.Save(e);
                        },
                        "<r><name>o.t.s</name><complete>true</complete><progress>0.5</progress></r>"}),
    [](const testing::TestParamInfo<SavedRecordCase>& info) { return std::string(info.param.label); });

// A null created means that no record may be made for this element name; otherwise it is the name
// the new record must report.
struct FamilyCase
{
    const wchar_t* element;
    const wchar_t* created;
};

class RMQuestDataFamilyTest : public testing::TestWithParam<FamilyCase>
{
};

TEST_P(RMQuestDataFamilyTest, ShouldMakeTheRecordThatTheElementNameGives)
{
    const std::unique_ptr<RMQuestSubTaskData> record = RMQuestSubTaskData::Create(GetParam().element);
    if (GetParam().created == nullptr)
    {
        // The checks further down use the record, so a case that expects none has to end here.
        EXPECT_EQ(record, nullptr);
        return;
    }
    ASSERT_NE(record, nullptr);
    // Compares the characters; comparing the two pointers would test merely whether the same
    // literal was used.
    EXPECT_STREQ(record->GetElementName(), GetParam().created);
    EXPECT_TRUE(record->name.empty());
    EXPECT_FALSE(record->complete);
    EXPECT_EQ(record->completiondate, 0.0f);
}

// The names are matched with their case, so the all-lowercase one makes nothing, and neither does
// the element of a task record. An unknown name yields null and does not throw. The plain
// SubTaskData is a family of its own.
INSTANTIATE_TEST_SUITE_P(Cases, RMQuestDataFamilyTest,
                         testing::Values(FamilyCase{L"SubTaskData", L"SubTaskData"},
                                         FamilyCase{L"SubTaskSimpleData", L"SubTaskSimpleData"},
                                         FamilyCase{L"SubTaskCountedData", L"SubTaskCountedData"},
                                         FamilyCase{L"SubTaskIncrementalData", L"SubTaskIncrementalData"},
                                         FamilyCase{L"subtasksimpledata", nullptr}, FamilyCase{L"TaskData", nullptr}));

// An absent name and an empty one are refused alike. The exception is caught by hand because its
// message is tested too; the failure line is reached only if Load returns normally.
TEST(RMQuestDataTest, ShouldRefuseASubtaskRecordWithoutAName)
{
    for (const char* text : {"<SubTaskCountedData><numcompleted>2</numcompleted></SubTaskCountedData>",
                             "<SubTaskCountedData><name></name></SubTaskCountedData>"})
    {
        RMQuestSubTaskCountedData record;
        try
        {
            record.Load(Element(text));
            ADD_FAILURE() << text;
        }
        catch (const VX5Exception& error)
        {
            EXPECT_EQ(error.GetMessage(), L"Subtask data must have a name.") << text;
        }
    }
}

TEST(RMQuestDataTest, ShouldKeepACompletionDateAndLeaveAMissingCountAtZero)
{
    RMQuestSubTaskCountedData record;
    // A count other than zero before loading. The mark-up has no numcompleted, so the 0 expected
    // below shows that Load resets the field and does not leave the old value standing.
    record.numcompleted = 7;
    record.Load(Element("<SubTaskCountedData><name>a.b.c</name><complete>true</complete>"
                        "<completiondate>14.25</completiondate></SubTaskCountedData>"));
    EXPECT_TRUE(record.complete);
    // 14.25 can be held exactly in a float, so a plain comparison is enough.
    EXPECT_EQ(record.completiondate, 14.25f);
    EXPECT_EQ(record.numcompleted, 0u);
}
} // namespace
