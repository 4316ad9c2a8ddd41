// Tests of a brigade type's encyclopedia block: its columns and rows, the labels, the rounding of the values, the
// skill words and the errors.
#include "game/brigades/RMBrigadeFixture.h"
#include "game/brigades/RMBrigadeType.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The fixture has a brigade type build its encyclopedia block and reads the resulting XML back by
// position. Block changes the type's numbers and runs the build; Rows flattens the columns into
// one list, and Child, Content and Value take a row apart into label, position and value. The
// helpers return pointers and references into the tree, so the block must stay alive while they
// are used.
class RMBrigadePediaStats : public RMBrigadeFixture
{
protected:
    // A skill of k is shown by the word numbered k + 1, so these five cover the values 0 to 4.
    // They have to be loaded before a block is built. The first carries a tag, which shows whether
    // a word goes in as mark-up or as plain text.
    RMBrigadePediaStats()
    {
        // The skill words are mark-up of their own.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("skills.str",
                                 "%%LANGUAGE=en\n"
                                 "%%NAME=General_Pool::stat1\n%%STRING=<i>one</i>\n"
                                 "%%NAME=General_Pool::stat2\n%%STRING=two\n"
                                 "%%NAME=General_Pool::stat3\n%%STRING=three\n"
                                 "%%NAME=General_Pool::stat4\n%%STRING=four\n"
                                 "%%NAME=General_Pool::stat5\n%%STRING=five\n",
                                 "en");
    }
    // Children that are not trees, such as text, are left out, so a position in this list can
    // differ from the one Child counts.
    static std::vector<const VX5XMLTree*> Trees(const VX5XMLTree& parent)
    {
        std::vector<const VX5XMLTree*> trees;
        for (const VX5XMLElement* node : parent.GetChildren())
            if (const VX5XMLTree* tree = node->AsTree())
                trees.push_back(tree);
        return trees;
    }
    // The rows of the block, in column order: each row's "dd".
    static std::vector<const VX5XMLTree*> Rows(const VX5XMLTree& block)
    {
        std::vector<const VX5XMLTree*> rows;
        // Three levels down: paragraph, list, row. Row numbers run on across the columns, so the
        // second column starts at 6 and the third at 11.
        for (const VX5XMLTree* paragraph : Trees(block))
            for (const VX5XMLTree* list : Trees(*paragraph))
                for (const VX5XMLTree* row : Trees(*list))
                    rows.push_back(row);
        return rows;
    }
    // The child at that position.
    static const VX5XMLElement& Child(const VX5XMLTree& parent, size_t position)
    {
        // Counts children of every sort from 0. A missing one throws, which fails the test with a
        // message instead of handing out a null reference.
        size_t k = 0;
        for (const VX5XMLElement* node : parent.GetChildren())
            if (k++ == position)
                return *node;
        throw std::out_of_range("no such child");
    }
    static std::string Content(const VX5XMLElement& node)
    {
        std::stringbuf text;
        node.WriteContent(text);
        return text.str();
    }
    // The value of a row as mark-up.
    // The value of a row as mark-up; the children of a nameless value element, which shows only them.
    static std::string Value(const VX5XMLTree& row)
    {
        // A row's children are the label at 0, the move to the value's place at 1 and the value at
        // 2.
        const VX5XMLElement& value = Child(row, 2);
        const VX5XMLTree* tree = value.AsTree();
        // Text and named elements are written whole. A nameless tree is a mere wrapper, so its
        // children are joined instead.
        if (tree == nullptr || !tree->GetName().empty())
            return Content(value);
        std::string text;
        for (const VX5XMLElement* node : tree->GetChildren())
            text += Content(*node);
        return text;
    }
    // The block of a type whose numbers the change set.
    std::unique_ptr<VX5XMLTree> Block(const std::function<void(RMBrigadeType&)>& change = {})
    {
        RMBrigadeType& type = KeptType();
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (change)
            change(type);
        std::unique_ptr<VX5XMLTree> block;
        type.BuildPediaStats(block);
        return block;
    }
    // Both arguments are captured by value, as the function returned is run after this call has
    // ended.
    static std::function<void(RMBrigadeType&)> Constant(RMBrigadeType::Constant constant, float value)
    {
        return [=](RMBrigadeType& type) { type.consts[constant] = value; };
    }
};

TEST_F(RMBrigadePediaStats, ShouldBuildThreeColumnsOfLinkedLabelsAtTheirValuePositions)
{
    const std::unique_ptr<VX5XMLTree> block = Block();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(L"", block->GetName());
    const std::vector<const VX5XMLTree*> paragraphs = Trees(*block);
    ASSERT_EQ(3u, paragraphs.size());
    // Together 15 rows, the number the other tests expect from the flattened list.
    const size_t rowCounts[] = {6, 5, 4};
    const char* positions[] = {"50", "50", "40"};
    for (size_t column = 0; column < 3; ++column)
    {
        EXPECT_EQ(L"p", paragraphs[column]->GetName());
        const std::vector<const VX5XMLTree*> lists = Trees(*paragraphs[column]);
        ASSERT_EQ(1u, lists.size());
        EXPECT_EQ(L"dl", lists[0]->GetName());
        const std::vector<const VX5XMLTree*> rows = Trees(*lists[0]);
        ASSERT_EQ(rowCounts[column], rows.size()) << column;
        for (const VX5XMLTree* row : rows)
        {
            EXPECT_EQ(L"dd", row->GetName());
            ASSERT_EQ(3u, row->GetChildren().size());
            const std::string label = Content(Child(*row, 0));
            // Finding the text at 0 means that the label begins with it; what follows is left to
            // the test of the labels.
            EXPECT_EQ(0u, label.find("<b><a href='BrigadeStats'>")) << label;
            const std::string move = Content(Child(*row, 1));
            EXPECT_EQ(0u, move.find("<move fromleft='" + std::string(positions[column]))) << move;
        }
    }
}

TEST_F(RMBrigadePediaStats, ShouldKeepTheLabelsExactlyWithTheirTrailingBlanks)
{
    const std::unique_ptr<VX5XMLTree> block = Block();
    // Listed in column order. The blanks after "Population:" and "Speed:" belong to the labels, so
    // trimming them breaks the comparison.
    const char* labels[] = {"Size:", "Cost:", "Population: ", "Speed: ", "View Distance:", "Food Capacity:",
                            "Melee Attack:", "Defense:", "Missile Attack:", "Missile Range:", "Missile Defense:",
                            "Initiative:", "Logistics:", "Heroics:", "Engineering:"};
    const std::vector<const VX5XMLTree*> rows = Rows(*block);
    // Ends the test before a longer list of rows could read past the 15 labels.
    ASSERT_EQ(15u, rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ("<b><a href='BrigadeStats'>" + std::string(labels[k]) + "</a></b>", Content(Child(*rows[k], 0)));
}

TEST_F(RMBrigadePediaStats, ShouldRoundTheValuesHalvesAwayFromZero)
{
    using T = RMBrigadeType;
    struct Case
    {
        const char* name;
        std::function<void(RMBrigadeType&)> change;
        size_t row;
        const char* shown;
    };
    // Values ending in a half tell the roundings apart: 2.5 gives 3 and -2.5 gives -3, where
    // rounding to even would give 2 and -2. Missile defence becomes a percentage first, so 0.125
    // is 12.5 and shows 13. Skills are rounded before the word is looked up: 1.5 becomes 2, which
    // is the third word.
    const Case cases[] = {
        {"size", [](T& type) { type.basenumunits = 12; }, 0, "12"},
        {"cost", Constant(T::ConstCostPerDay, 2.5f), 1, "3"},
        {"population", [](T& type) { type.unitpointcost = 7; }, 2, "7"},
        {"speed",
         [](T& type)
         {
             // The only row made of two constants, walking before running.
             type.consts[T::ConstWalkSpeed] = 2.5f;
             type.consts[T::ConstRunSpeed] = 6.0f;
         },
         3, "3, 6"},
        {"view distance", Constant(T::ConstViewRange, -2.5f), 4, "-3"},
        {"food", Constant(T::ConstCargoCapacityPerUnit, 4.49f), 5, "4"},
        {"melee", Constant(T::ConstMeleeDamagePerDay, 0.5f), 6, "1"},
        {"defense", Constant(T::ConstHitPoints, 9.5f), 7, "10"},
        {"missile attack", Constant(T::ConstMissileDamagePerThrow, 1.2f), 8, "1"},
        {"missile range", Constant(T::ConstMissileRange, 30.0f), 9, "30"},
        {"missile defense a quarter", Constant(T::ConstMissileDefence, 0.25f), 10, "25"},
        {"missile defense an eighth", Constant(T::ConstMissileDefence, 0.125f), 10, "13"},
        {"initiative 1.5", Constant(T::ConstInitiative, 1.5f), 11, "three"},
        {"initiative 0", Constant(T::ConstInitiative, 0.0f), 11, "<i>one</i>"},
        {"logistics", Constant(T::ConstLogistics, 1.0f), 12, "two"},
        {"heroics", Constant(T::ConstHeroics, 3.0f), 13, "four"},
        {"engineering", Constant(T::ConstEngineering, 4.0f), 14, "five"},
    };
    for (const Case& entry : cases)
    {
        const std::unique_ptr<VX5XMLTree> block = Block(entry.change);
        const std::vector<const VX5XMLTree*> rows = Rows(*block);
        ASSERT_EQ(15u, rows.size());
        EXPECT_EQ(entry.shown, Value(*rows[entry.row])) << entry.name;
    }
}

TEST_F(RMBrigadePediaStats, ShouldLeaveAnEmptyRootWhenASkillWordOrARoundingFails)
{
    // One failure past each end of the skill words, 5 and -1, and one number too large for a
    // 32-bit integer, which ends at 2147483647.
    const std::function<void(RMBrigadeType&)> changes[] = {
        Constant(RMBrigadeType::ConstHeroics, 5.0f), Constant(RMBrigadeType::ConstLogistics, -1.0f),
        Constant(RMBrigadeType::ConstViewRange, 3.0e9f)};
    for (size_t k = 0; k < std::size(changes); ++k)
    {
        RMBrigadeType& type = KeptType();
        changes[k](type);
        // Starts out null, so a root found after the error must have been made before the failing
        // step.
        std::unique_ptr<VX5XMLTree> block;
        EXPECT_FALSE(ThrownMessage([&] { type.BuildPediaStats(block); }).empty()) << k;
        ASSERT_NE(nullptr, block) << k;
        // Heroics stands in the third column, after two complete ones, and still the root has no
        // children: the columns are not attached one by one as they are finished.
        EXPECT_TRUE(block->GetChildren().empty()) << k;
    }
}
} // namespace
