// Tests of the expression language: parsing in postfix and infix form, evaluation with variable
// resolvers, the global resolvers, copies and long chains.
#include "vx5/types/VX5Expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ExpressionPair.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
using Chain = std::unique_ptr<VX5ExpressionNode>;

// Answers variables by the whole dotted path, and records what it was asked.
class TableResolver : public VX5ExpressionVarResolver
{
public:
    std::map<std::string, float> values;
    std::vector<std::string> asked;
    std::vector<uint32_t> kinds;
    std::vector<uint32_t> modes;

    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override
    {
        const std::string path = PathOf(variable);
        asked.push_back(path);
        kinds.push_back(kind);
        modes.push_back(mode);
        const auto found = values.find(path);
        if (found == values.end())
            return 0;
        return ConvertValue(value, kind, &found->second, VX5ValueKindFloat);
    }

    static std::string PathOf(const VX5ExpressionVar* variable)
    {
        std::string path;
        for (const VX5ExpressionVar* part = variable; part != nullptr; part = part->GetMember())
            path += (path.empty() ? "" : ".") + part->GetName();
        return path.empty() ? "<none>" : path;
    }
};

// Writes a value into the slot but answers 0.
class RefusingResolver : public VX5ExpressionVarResolver
{
public:
    uint32_t ResolveVariable(const VX5ExpressionVar*, void* value, uint32_t, uint32_t) override
    {
        *static_cast<float*>(value) = 42.0f;
        return 0;
    }
};

class ThrowingResolver : public VX5ExpressionVarResolver
{
public:
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void*, uint32_t, uint32_t) override
    {
        VX5_THROW(VX5Exception, "Could not find variable '" + variable->GetName() + "'.");
    }
};

class ExpressionTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, manager.Initialize(nullptr)); }

    Chain Postfix(const std::string& text) const { return Chain(manager.Parse(text)); }
    Chain Infix(const std::string& text) const { return Chain(manager.ParseInfix(text)); }

    float EvaluatePostfix(const std::string& text, VX5ExpressionVarResolver* resolver = nullptr) const
    {
        const Chain chain = Postfix(text);
        EXPECT_TRUE(chain) << text;
        return chain ? chain->Evaluate(resolver, nullptr) : std::nanf("");
    }

    VX5ExpressionManager manager;
};

struct EvaluationCase
{
    const char* text;
    float expected;
};

void PrintTo(const EvaluationCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class PostfixEvaluation : public ExpressionTest, public testing::WithParamInterface<EvaluationCase>
{
};

TEST_P(PostfixEvaluation, ShouldGiveTheValueOfTheChain)
{
    EXPECT_FLOAT_EQ(GetParam().expected, EvaluatePostfix(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Operators, PostfixEvaluation,
    testing::Values(
        EvaluationCase{"4 ++", 5.0f}, EvaluationCase{"4 --", 3.0f}, EvaluationCase{"2 7 min", 2.0f},
        EvaluationCase{"7 2 MIN", 2.0f}, EvaluationCase{"2 7 max", 7.0f}, EvaluationCase{"7 2 Max", 7.0f},
        EvaluationCase{"0 ~", 1.0f}, EvaluationCase{"3 ~", 0.0f}, EvaluationCase{"3 !", -3.0f},
        EvaluationCase{"2 3 pow", 8.0f}, EvaluationCase{"2 3 POW", 8.0f}, EvaluationCase{"6 4 /", 1.5f},
        EvaluationCase{"6 4 *", 24.0f}, EvaluationCase{"7 2 %", 1.0f}, EvaluationCase{"-7 2 %", -1.0f},
        EvaluationCase{"6 4 +", 10.0f}, EvaluationCase{"3 4 -", -1.0f}, EvaluationCase{"3 4 <", 1.0f},
        EvaluationCase{"4 4 <", 0.0f}, EvaluationCase{"4 4 <=", 1.0f}, EvaluationCase{"5 4 <=", 0.0f},
        EvaluationCase{"5 4 >", 1.0f}, EvaluationCase{"4 4 >", 0.0f}, EvaluationCase{"4 4 >=", 1.0f},
        EvaluationCase{"3 4 >=", 0.0f}, EvaluationCase{"4 4 ==", 1.0f}, EvaluationCase{"4 5 ==", 0.0f},
        EvaluationCase{"4 5 !=", 1.0f}, EvaluationCase{"4 4 !=", 0.0f}, EvaluationCase{"1 0 ^", 1.0f},
        EvaluationCase{"2 3 ^", 0.0f}, EvaluationCase{"0 0 ^", 0.0f}, EvaluationCase{"2 3 &&", 1.0f},
        EvaluationCase{"2 0 and", 0.0f}, EvaluationCase{"0 0 ||", 0.0f}, EvaluationCase{"0 3 or", 1.0f},
        EvaluationCase{"5 |", 5.0f}, EvaluationCase{"-5 |", 5.0f}, EvaluationCase{"3 4 tex", 0.875f},
        EvaluationCase{"3 4 TEX", 0.875f}));

INSTANTIATE_TEST_SUITE_P(
    Chains, PostfixEvaluation,
    testing::Values(EvaluationCase{"+", 0.0f}, EvaluationCase{"5", 5.0f}, EvaluationCase{"-2", -2.0f},
                    EvaluationCase{"(1 2 +)", 3.0f}, EvaluationCase{"(1, 2, +)", 3.0f},
                    EvaluationCase{"1\t2\n3 * +", 7.0f}, EvaluationCase{"1 2 + 3 *", 9.0f},
                    // Operators short of operands are skipped.
                    EvaluationCase{"4 + 1 -", 3.0f}, EvaluationCase{"| ~ 4", 4.0f},
                    // The decimal reading of numbers stops where the number does.
                    EvaluationCase{"1.5e1 0x10 +", 15.0f}, EvaluationCase{"-abc 1 +", 1.0f}));

TEST_F(ExpressionTest, ShouldDivideByZeroAsTheFloatingPointRulesSay)
{
    EXPECT_EQ(std::numeric_limits<float>::infinity(), EvaluatePostfix("1 0 /"));
}

TEST_F(ExpressionTest, ShouldRefuseLeftoverValuesWhenTheHeadIsAConstant)
{
    for (const char* text : {"1 2", "3 tex 4", "1 2 + 3"})
    {
        const Chain chain = Postfix(text);
        ASSERT_TRUE(chain);
        try
        {
            chain->Evaluate(nullptr, nullptr);
            ADD_FAILURE() << "no error for \"" << text << "\"";
        }
        catch (const VX5Exception& e)
        {
            EXPECT_EQ(L"Bad expression: Dangling stack nodes.", e.GetMessage()) << text;
        }
    }
}

TEST_F(ExpressionTest, ShouldDropLeftoverValuesWhenTheHeadIsNotAConstant)
{
    TableResolver resolver;
    resolver.values["Width"] = 10.0f;
    EXPECT_EQ(2.0f, EvaluatePostfix("Width 2", &resolver));
    EXPECT_EQ(3.0f, EvaluatePostfix("+ 1 2 +", &resolver));
    EXPECT_EQ(2.0f, EvaluatePostfix("~ 1 2", &resolver));
}

TEST_F(ExpressionTest, ShouldEvaluateOnTheCallersStackWithoutCheckingLeftovers)
{
    const Chain chain = Postfix("1 2");
    VX5ExpressionStack stack = {7.0f};
    EXPECT_EQ(2.0f, chain->Evaluate(nullptr, &stack));
    EXPECT_EQ((VX5ExpressionStack{7.0f, 1.0f, 2.0f}), stack);
    EXPECT_EQ(8.0f, Postfix("+")->Evaluate(nullptr, &stack) + 5.0f);
    EXPECT_EQ((VX5ExpressionStack{7.0f}), stack);
}

TEST_F(ExpressionTest, ShouldAskTheResolverForEachVariableAsAFloatToRead)
{
    TableResolver resolver;
    resolver.values["Parent.Width"] = 640.0f;
    EXPECT_EQ(320.0f, EvaluatePostfix("Parent.Width 2 /", &resolver));
    EXPECT_EQ(std::vector<std::string>{"Parent.Width"}, resolver.asked);
    EXPECT_EQ(std::vector<uint32_t>{VX5ValueKindFloat}, resolver.kinds);
    EXPECT_EQ(std::vector<uint32_t>{VX5ExpressionVarResolver::ModeRead}, resolver.modes);
}

TEST_F(ExpressionTest, ShouldReadZeroForVariablesThatNobodyAnswers)
{
    TableResolver resolver;
    EXPECT_EQ(5.0f, EvaluatePostfix("Unknown 5 +", &resolver));
    EXPECT_EQ(5.0f, EvaluatePostfix("Unknown 5 +"));
    RefusingResolver refusing;
    EXPECT_EQ(0.0f, EvaluatePostfix("Width", &refusing));
}

TEST_F(ExpressionTest, ShouldLetTheResolversErrorsThrough)
{
    ThrowingResolver resolver;
    const Chain chain = Postfix("Vars.speed 2 *");
    EXPECT_THROW(chain->Evaluate(&resolver, nullptr), VX5Exception);
}

TEST_F(ExpressionTest, ShouldAskTheGlobalResolverNamedByTheMemberForTheRestOfThePath)
{
    TableResolver sound;
    sound.values["duration.click"] = 250.0f;
    manager.RegisterGlobalResolver("sound", &sound);
    TableResolver local;

    EXPECT_EQ(500.0f, EvaluatePostfix("Global.sound.duration.click 2 *", &local));
    EXPECT_EQ(std::vector<std::string>{"duration.click"}, sound.asked);
    EXPECT_TRUE(local.asked.empty()) << "Global is answered by the manager alone";

    // A name that nobody registered, and Global without a member, read 0.
    EXPECT_EQ(0.0f, EvaluatePostfix("global.music.duration", &local));
    EXPECT_EQ(0.0f, EvaluatePostfix("Global", &local));
    EXPECT_TRUE(local.asked.empty());

    // The member's member may be absent: the resolver is asked with no variable.
    EXPECT_EQ(0.0f, EvaluatePostfix("Global.sound", &local));
    EXPECT_EQ("<none>", sound.asked.back());

    TableResolver replacement;
    replacement.values["duration.click"] = 1.0f;
    manager.RegisterGlobalResolver("sound", &replacement);
    EXPECT_EQ(1.0f, EvaluatePostfix("Global.sound.duration.click"));
}

TEST_F(ExpressionTest, ShouldForgetTheGlobalResolversWhenCleared)
{
    TableResolver sound;
    sound.values["duration.click"] = 250.0f;
    manager.RegisterGlobalResolver("sound", &sound);
    manager.Clear();
    EXPECT_EQ(nullptr, manager.FindGlobalResolver("sound"));
    EXPECT_EQ(0.0f, EvaluatePostfix("Global.sound.duration.click"));
    EXPECT_EQ(-1, manager.FindBuiltIn("Width"));
}

TEST_F(ExpressionTest, ShouldBeTheProcessWideManagerWhileAlive)
{
    EXPECT_EQ(&manager, VX5ExpressionManager::GetInstance());
    {
        VX5ExpressionManager second;
        second.Initialize(nullptr);
        EXPECT_EQ(&second, VX5ExpressionManager::GetInstance());
    }
    EXPECT_EQ(nullptr, VX5ExpressionManager::GetInstance());
    manager.Initialize(nullptr);
    EXPECT_EQ(&manager, VX5ExpressionManager::GetInstance());
}

TEST_F(ExpressionTest, ShouldCloneChainsThatOutliveTheOriginal)
{
    TableResolver resolver;
    resolver.values["Parent.Width"] = 8.0f;
    Chain original = Postfix("Parent.Width 3 + 2 *");
    const Chain copy(original->Clone());
    const float before = original->Evaluate(&resolver, nullptr);
    original.reset();
    EXPECT_EQ(22.0f, before);
    EXPECT_EQ(before, copy->Evaluate(&resolver, nullptr));
    const auto* head = dynamic_cast<const VX5ExpressionVar*>(copy.get());
    ASSERT_NE(nullptr, head);
    ASSERT_NE(nullptr, head->GetMember());
    EXPECT_EQ("Width", head->GetMember()->GetName());
}

TEST_F(ExpressionTest, ShouldHandleVeryLongChainsAndPathsWithoutDeepRecursion)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "1 + ";
    text = "0 " + text;
    const Chain chain = Postfix(text);
    EXPECT_EQ(200000.0f, chain->Evaluate(nullptr, nullptr));
    const Chain copy(chain->Clone());
    EXPECT_EQ(200000.0f, copy->Evaluate(nullptr, nullptr));

    std::string path = "a";
    for (int i = 0; i < 200000; ++i)
        path += ".a";
    const Chain variable = Postfix(path);
    const Chain variableCopy(variable->Clone());
    EXPECT_NE(nullptr, variableCopy);
}

struct InfixCase
{
    const char* text;
    float expected;
};

void PrintTo(const InfixCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class InfixEvaluation : public ExpressionTest, public testing::WithParamInterface<InfixCase>
{
};

TEST_P(InfixEvaluation, ShouldGroupByPrecedenceFromTheLeftAndHonourParentheses)
{
    const Chain chain = Infix(GetParam().text);
    ASSERT_TRUE(chain);
    EXPECT_FLOAT_EQ(GetParam().expected, chain->Evaluate(nullptr, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InfixEvaluation,
    testing::Values(InfixCase{"1 + 2 * 3", 7.0f}, InfixCase{"8 / 4 / 2", 1.0f}, InfixCase{"2 - 3 - 4", -5.0f},
                    InfixCase{"(1 + 2) * 3", 9.0f}, InfixCase{"(1 + 2)* 3", 9.0f},
                    InfixCase{"2 * (3 + 4) - 1", 13.0f}, InfixCase{"((2))", 2.0f},
                    InfixCase{"8 / (4 / 2)", 4.0f}, InfixCase{"2 - (3 - 4)", 3.0f},
                    // Operators that arithmetic puts on one level group from the left as well.
                    InfixCase{"2 - 3 + 4", 3.0f}, InfixCase{"8 / 2 * 4", 16.0f}, InfixCase{"9 % 5 / 2", 2.0f},
                    InfixCase{"1 < 2 == 1", 1.0f}, InfixCase{"3 > 2 > 0", 1.0f},
                    InfixCase{"2 pow 3 * 2", 16.0f}, InfixCase{"1 + 1 == 2 && 3 > 2", 1.0f},
                    InfixCase{"1 || 1 && 0", 1.0f},
                    // Unary operators take what follows them.
                    InfixCase{"~ 0 + 1", 2.0f}, InfixCase{"2 + ~ 0", 3.0f}, InfixCase{"~ ~ 3", 1.0f},
                    InfixCase{"! 2 * 3", -6.0f}, InfixCase{"| -2 - 3", 5.0f},
                    // Unmatched parentheses are ignored.
                    InfixCase{"(1 + 2", 3.0f}, InfixCase{"1 + 2) * 3", 9.0f}));

TEST_F(ExpressionTest, ShouldResolveVariablesInInfixConditions)
{
    TableResolver settings;
    settings.values["memory"] = 2048.0f;
    settings.values["shaders"] = 3.0f;
    const Chain chain = Infix("memory >= 1024 and shaders > 2");
    EXPECT_EQ(1.0f, chain->Evaluate(&settings, nullptr));
    EXPECT_EQ(nullptr, Infix(" ( ) "));
}

TEST_F(ExpressionTest, ShouldTellWhichNodesAreOperators)
{
    const Chain chain = Postfix("1 x -");
    EXPECT_EQ(nullptr, chain->AsOperator());
    EXPECT_EQ(nullptr, chain->GetNext()->AsOperator());
    ASSERT_NE(nullptr, chain->GetNext()->GetNext()->AsOperator());
    EXPECT_EQ(uint32_t{VX5ExpressionOp::Subtract}, chain->GetNext()->GetNext()->AsOperator()->GetCode());
}

TEST(VX5ExpressionOp, ShouldDoNothingForTheCodeWithoutAToken)
{
    VX5ExpressionConst head(4.0f);
    head.SetNext(new VX5ExpressionOp(VX5ExpressionOp::NoOperation));
    EXPECT_EQ(4.0f, head.Evaluate(nullptr, nullptr));
}

TEST(VX5ExpressionPair, ShouldStartEmptyAndCopyDeeply)
{
    VX5ExpressionManager manager;
    manager.Initialize(nullptr);
    VX5ExpressionPair pair;
    EXPECT_EQ(nullptr, pair.GetFirst());
    EXPECT_EQ(nullptr, pair.GetSecond());
    pair.SetFirst(manager.Parse("1 2 +"));
    pair.SetSecond(manager.Parse("4"));

    VX5ExpressionPair copy(pair);
    ASSERT_NE(nullptr, copy.GetFirst());
    EXPECT_NE(pair.GetFirst(), copy.GetFirst());
    pair.SetFirst(nullptr);
    EXPECT_EQ(3.0f, copy.GetFirst()->Evaluate(nullptr, nullptr));

    VX5ExpressionPair assigned;
    assigned.SetFirst(manager.Parse("9"));
    assigned = copy;
    EXPECT_EQ(3.0f, assigned.GetFirst()->Evaluate(nullptr, nullptr));
    EXPECT_EQ(4.0f, assigned.GetSecond()->Evaluate(nullptr, nullptr));
    assigned = pair;
    EXPECT_EQ(nullptr, assigned.GetFirst());

    VX5ExpressionPair& self = copy;
    copy = self;
    EXPECT_EQ(4.0f, copy.GetSecond()->Evaluate(nullptr, nullptr));
}
} // namespace
