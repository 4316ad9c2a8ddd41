// Tests of the expression manager's token reading: operators, numbers, variable paths and the
// built-in variable names.
#include "vx5/types/VX5ExpressionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vx5/types/VX5Expression.h"

namespace
{
using Chain = std::unique_ptr<VX5ExpressionNode>;

class VX5ExpressionManagerTest : public testing::Test
{
protected:
    // Every test starts with a manager of its own that is initialized without an owner.
    void SetUp() override { manager.Initialize(nullptr); }

    // The parts of a variable path as (name, built-in id).
    static std::vector<std::pair<std::string, int32_t>> PartsOf(const VX5ExpressionNode* node)
    {
        // A path is a chain of variable nodes linked through GetMember. A null node or one of
        // another kind fails the cast and gives an empty list, so a comparison with the expected
        // parts fails instead of crashing.
        std::vector<std::pair<std::string, int32_t>> parts;
        const auto* variable = dynamic_cast<const VX5ExpressionVar*>(node);
        for (; variable != nullptr; variable = variable->GetMember())
            parts.emplace_back(variable->GetName(), variable->GetBuiltInId());
        return parts;
    }

    VX5ExpressionManager manager;
};

struct OperatorCase
{
    const char* token;
    uint32_t code;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class OperatorTokens : public VX5ExpressionManagerTest, public testing::WithParamInterface<OperatorCase>
{
};

TEST_P(OperatorTokens, ShouldGiveTheOperatorOfTheToken)
{
    // ParseToken returns a plain pointer, and the test takes ownership at once, so the node is
    // freed even when an assertion leaves the test early.
    const Chain node(manager.ParseToken(GetParam().token, false));
    ASSERT_TRUE(node) << GetParam().token;
    ASSERT_NE(nullptr, node->AsOperator()) << GetParam().token;
    EXPECT_EQ(GetParam().code, node->AsOperator()->GetCode()) << GetParam().token;
}

// The words min, max, pow and tex match in any mix of cases. Symbol and word forms share a code,
// such as "&&" and "and" with 19, and spaces around a token are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, OperatorTokens,
    testing::Values(OperatorCase{"++", 0}, OperatorCase{"--", 1}, OperatorCase{"min", 2},
                    OperatorCase{"MiN", 2}, OperatorCase{"max", 3}, OperatorCase{"MAX", 3},
                    OperatorCase{"~", 4}, OperatorCase{"!", 5}, OperatorCase{"pow", 6},
                    OperatorCase{"Pow", 6}, OperatorCase{"/", 7}, OperatorCase{"*", 8}, OperatorCase{"%", 9},
                    OperatorCase{"+", 10}, OperatorCase{"-", 11}, OperatorCase{"<", 12},
                    OperatorCase{"<=", 13}, OperatorCase{">", 14}, OperatorCase{">=", 15},
                    OperatorCase{"==", 16}, OperatorCase{"!=", 17}, OperatorCase{"^", 18},
                    OperatorCase{"&&", 19}, OperatorCase{"and", 19}, OperatorCase{"||", 20},
                    OperatorCase{"or", 20}, OperatorCase{"|", 22}, OperatorCase{"tex", 23},
                    OperatorCase{"TeX", 23}, OperatorCase{" + ", 10}));

// A token that matches no operator is not an error: it becomes a variable path with one part, even
// if it consists of signs such as "<>".
TEST_F(VX5ExpressionManagerTest, ShouldMatchAndAndOrOnlyInLowerCase)
{
    for (const char* token : {"AND", "Or", "+-", "<>", "=", "&"})
    {
        const Chain node(manager.ParseToken(token, false));
        ASSERT_TRUE(node) << token;
        EXPECT_EQ(nullptr, node->AsOperator()) << token;
        EXPECT_EQ(1u, PartsOf(node.get()).size()) << token;
    }
}

struct NumberCase
{
    const char* token;
    // Passed as the second argument of ParseToken, which then prefers variables to operators and
    // numbers.
    bool variableOnly;
    float value;
};

class NumberTokens : public VX5ExpressionManagerTest, public testing::WithParamInterface<NumberCase>
{
};

TEST_P(NumberTokens, ShouldGiveAConstantWithTheDecimalValue)
{
    const Chain node(manager.ParseToken(GetParam().token, GetParam().variableOnly));
    const auto* constant = dynamic_cast<const VX5ExpressionConst*>(node.get());
    ASSERT_NE(nullptr, constant) << GetParam().token;
    EXPECT_EQ(GetParam().value, constant->GetValue()) << GetParam().token;
}

// Reading stops at the first character that does not fit a decimal number, so "0x1F" gives 0 and
// "3abc" gives 3. A minus with more text after it always starts a number, which makes "-x" the
// constant 0. A lone minus is a constant only when variables are wanted, and otherwise the
// operator with code 11.
INSTANTIATE_TEST_SUITE_P(Table, NumberTokens,
                         testing::Values(NumberCase{"-2", false, -2.0f}, NumberCase{"12.5", false, 12.5f},
                                         NumberCase{"1e3", false, 1000.0f}, NumberCase{"0x1F", false, 0.0f},
                                         NumberCase{"3abc", false, 3.0f}, NumberCase{"-", true, 0.0f},
                                         NumberCase{"-4", true, -4.0f}, NumberCase{"-x", false, 0.0f}));

TEST_F(VX5ExpressionManagerTest, ShouldReadDigitsAsAVariableWhenOnlyVariablesAreWanted)
{
    // The flag turns digits and operator signs into names, but not a leading minus, as the number
    // table shows with "-4".
    const Chain node(manager.ParseToken("5", true));
    EXPECT_EQ((std::vector<std::pair<std::string, int32_t>>{{"5", -1}}), PartsOf(node.get()));
    const Chain op(manager.ParseToken("+", true));
    EXPECT_EQ((std::vector<std::pair<std::string, int32_t>>{{"+", -1}}), PartsOf(op.get()));
}

struct PathCase
{
    const char* token;
    // An id of -1 marks a part whose name is not built in.
    std::vector<std::pair<std::string, int32_t>> parts;
};

class PathTokens : public VX5ExpressionManagerTest, public testing::WithParamInterface<PathCase>
{
};

TEST_P(PathTokens, ShouldSplitThePathIntoMembers)
{
    const Chain node(manager.ParseToken(GetParam().token, false));
    EXPECT_EQ(GetParam().parts, PartsOf(node.get())) << GetParam().token;
}

// Dots split the path except inside quotes, and the quotes themselves are dropped. The other kind
// of quote is an ordinary character inside a quoted run, and a run left open lasts to the end.
// Empty parts vanish, so "a..b." has two. Names keep their spelling while the lookup ignores case,
// so "GLOBAL" still gets 30.
INSTANTIATE_TEST_SUITE_P(Table, PathTokens,
                         testing::Values(PathCase{"Parent.Width", {{"Parent", 4}, {"Width", 7}}},
                                         PathCase{"Controls.'ok.button'.Text",
                                                  {{"Controls", 23}, {"ok.button", -1}, {"Text", 20}}},
                                         PathCase{"self.\"a'b\".vars",
                                                  {{"self", 26}, {"a'b", -1}, {"vars", 29}}},
                                         PathCase{"a..b.", {{"a", -1}, {"b", -1}}},
                                         PathCase{".5", {{"5", -1}}}, PathCase{"'x.y", {{"x.y", -1}}},
                                         PathCase{"GLOBAL.sound", {{"GLOBAL", 30}, {"sound", -1}}}));

TEST_F(VX5ExpressionManagerTest, ShouldGiveNoNodeForEmptyTokensAndPathsWithoutParts)
{
    // Quotes with nothing between them add no part, so a path made only of those and dots gives no
    // node at all.
    for (const char* token : {"", "   ", ".", "''", "\"\".''"})
        EXPECT_EQ(nullptr, Chain(manager.ParseToken(token, false))) << '"' << token << '"';
    EXPECT_EQ(nullptr, Chain(manager.Parse("")));
    EXPECT_EQ(nullptr, Chain(manager.Parse(" ( ) \t\n. ")));
}

TEST_F(VX5ExpressionManagerTest, ShouldKeepQuotedRunsTogetherInOneToken)
{
    // The spaces and parentheses would end a token outside the quotes. The chain must hold exactly
    // three nodes: the path, the number 2 and the operator. GetNext leads from token to token,
    // while GetMember leads along the parts of one path.
    const Chain chain(manager.Parse("Controls.'ok button (main)'.Text 2 *"));
    ASSERT_TRUE(chain);
    EXPECT_EQ((std::vector<std::pair<std::string, int32_t>>{
                  {"Controls", 23}, {"ok button (main)", -1}, {"Text", 20}}),
              PartsOf(chain.get()));
    ASSERT_NE(nullptr, chain->GetNext());
    ASSERT_NE(nullptr, chain->GetNext()->GetNext());
    EXPECT_EQ(nullptr, chain->GetNext()->GetNext()->GetNext());
}

TEST_F(VX5ExpressionManagerTest, ShouldFindEveryBuiltInNameIgnoringCase)
{
    // The position in this list is the expected id, from 0 for App to 30 for Global. A name
    // inserted in the middle shifts all ids after it, including those in the path table above.
    const char* names[] = {
        "App",      "Game",    "Input",   "Scene",       "Parent", "Aspect",    "Height",     "Width",
        "PosX",     "PosY",    "PosZ",    "Angle",       "Name",   "Alpha",     "Disabled",   "Visible",
        "Lit",      "Clicked", "Pressed", "OptionGroup", "Text",   "TextWidth", "TextHeight", "Controls",
        "Elements", "Dialogs", "Self",    "Params",      "Root",   "Vars",      "Global"};
    int32_t id = 0;
    for (const char* name : names)
    {
        EXPECT_EQ(id, manager.FindBuiltIn(name)) << name;
        std::string lower = name;
        // Only the letters A to Z are changed, so the result does not depend on the locale.
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        EXPECT_EQ(id, manager.FindBuiltIn(lower)) << lower;
        ++id;
    }
    // A name that merely begins with a built-in one must not match it.
    EXPECT_EQ(-1, manager.FindBuiltIn("Widths"));
    EXPECT_EQ(-1, manager.FindBuiltIn(""));
}

TEST_F(VX5ExpressionManagerTest, ShouldKeepItsOwner)
{
    EXPECT_EQ(nullptr, manager.GetOwner());
}
} // namespace
