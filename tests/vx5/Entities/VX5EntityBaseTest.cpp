// Tests of VX5EntityBase: use counts, the "Self" and "Vars" paths and the base answers.
#include "vx5/Entities/VX5EntityBase.h"

#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// An entity of a type whose definition holds the variables the resolution cases use.
class VX5EntityBaseTest : public testing::Test
{
protected:
    // The definitions are in postfix order and build on each other: x is 2 + 3 = 5, twice is 5 * 2
    // = 10 and deep is 10 + 1 = 11. The others are there to fail: ping and pong need each other,
    // loop needs itself, and lost names a variable that is not defined.
    VX5EntityBaseTest()
        : m_parsed(ParseDefinition(&m_application, R"(<entity>
            <var id="x">2 3 +</var>
            <var id="twice">Vars.x 2 *</var>
            <var id="deep">Self.Vars.twice 1 +</var>
            <var id="ping">Vars.pong</var>
            <var id="pong">Vars.ping</var>
            <var id="loop">Vars.loop 1 +</var>
            <var id="lost">Vars.nowhere</var>
        </entity>)")),
          m_type(&m_application, m_parsed.definition, VX5FourCC("TEST"), nullptr)
    {
        m_entity.reset(m_application.Entities().CreateFromType(&m_type));
    }

    // Gives the message of the refusal, or a marker that equals none of the expected messages when
    // the path resolves.
    std::wstring ErrorOf(const std::string& path, uint32_t mode = 0)
    {
        float value = 0.0f;
        try
        {
            m_entity->ResolveVariableText(path, &value, VX5ValueKindFloat, mode);
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"<no exception>";
    }

    // The order of these members matters. Each is built from those above it, and destruction runs
    // the other way, so the entity gives back its use while its type still exists, and the type
    // goes before its definition and the application.
    TestApplication m_application;
    ParsedDefinition m_parsed;
    TestEntityType m_type;
    std::unique_ptr<VX5EntityBase> m_entity;
};

struct ResolveCase
{
    const char* path;
    uint32_t result;
    float value; // what a float output holds afterwards (it starts at -1)
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class VX5EntityBaseResolve : public VX5EntityBaseTest, public testing::WithParamInterface<ResolveCase>
{
};

struct FailureCase
{
    const char* path;
    uint32_t mode;
    const wchar_t* message;
};

class VX5EntityBaseResolveFailure : public VX5EntityBaseTest, public testing::WithParamInterface<FailureCase>
{
};
} // namespace

TEST_P(VX5EntityBaseResolve, ShouldResolveSelfAndVarsPaths)
{
    const ResolveCase& c = GetParam();
    // The -1 is what the table expects wherever the result is 0, so those rows also check that the
    // output is not written.
    float value = -1.0f;
    EXPECT_EQ(c.result, m_entity->ResolveVariableText(c.path, &value, VX5ValueKindFloat, 0));
    EXPECT_FLOAT_EQ(c.value, value);
}

// A path the entity cannot serve answers 0 and does not throw. Only a name after "Vars" that has
// no definition is an error, as the failure table shows.
INSTANTIATE_TEST_SUITE_P(Paths, VX5EntityBaseResolve,
                         testing::Values(ResolveCase{"Vars.x", 1, 5.0f}, ResolveCase{"Self.Vars.x", 1, 5.0f},
                                         // built-in names match ignoring case
                                         ResolveCase{"self.vars.x", 1, 5.0f},
                                         ResolveCase{"Self.Self.Vars.x", 1, 5.0f},
                                         // variables may use the others of their type
                                         ResolveCase{"Vars.twice", 1, 10.0f},
                                         ResolveCase{"Vars.deep", 1, 11.0f},
                                         // no member: nothing to look up
                                         ResolveCase{"Vars", 0, -1.0f}, ResolveCase{"Self", 0, -1.0f},
                                         // variables the base does not know
                                         ResolveCase{"Width", 0, -1.0f}, ResolveCase{"x", 0, -1.0f},
                                         // not a path at all
                                         ResolveCase{"-3", 0, -1.0f}, ResolveCase{"", 0, -1.0f}));

TEST_P(VX5EntityBaseResolveFailure, ShouldRefuseWithItsMessage)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(c.message, ErrorOf(c.path, c.mode));
}

// The message names the variable at which resolving stopped, not always the one asked for:
// Vars.lost is found, but its definition needs "nowhere". In a cycle it is the variable reached a
// second time, so ping, pong, ping reports ping. Mode 1 is refused even for x, which resolves in
// mode 0.
INSTANTIATE_TEST_SUITE_P(
    Paths, VX5EntityBaseResolveFailure,
    testing::Values(FailureCase{"Vars.missing", 0, L"Bad Expression: Could not find variable 'missing'."},
                    // variable names compare exactly
                    FailureCase{"Vars.X", 0, L"Bad Expression: Could not find variable 'X'."},
                    FailureCase{"Vars.lost", 0, L"Bad Expression: Could not find variable 'nowhere'."},
                    FailureCase{"Vars.x", 1, L"Programmer error: Not implemented."},
                    FailureCase{"Self.Vars.x", 1, L"Programmer error: Not implemented."},
                    // variables that need themselves fail instead of recursing without end
                    FailureCase{"Vars.loop", 0, L"Bad Expression: Variable 'loop' refers to itself."},
                    FailureCase{"Vars.ping", 0, L"Bad Expression: Variable 'ping' refers to itself."},
                    FailureCase{"Vars.pong", 0, L"Bad Expression: Variable 'pong' refers to itself."}));

TEST_F(VX5EntityBaseTest, ShouldConvertAVariableIntoTheKindAskedFor)
{
    int32_t integer = 0;
    EXPECT_EQ(1u, m_entity->ResolveVariableText("Vars.x", &integer, VX5ValueKindInt, 0));
    EXPECT_EQ(5, integer);
    std::wstring text;
    EXPECT_EQ(1u, m_entity->ResolveVariableText("Vars.twice", &text, VX5ValueKindWString, 0));
    // Checks only that some text arrives, so the number format is left open.
    EXPECT_FALSE(text.empty());
}

TEST_F(VX5EntityBaseTest, ShouldResolveAgainAfterARefusedCycle)
{
    // The exception leaves in the middle of nested lookups. Marks made on the way to detect cycles
    // must not outlive it, or later lookups on the same entity could be refused.
    EXPECT_NE(L"<no exception>", ErrorOf("Vars.ping"));
    float value = 0.0f;
    EXPECT_EQ(1u, m_entity->ResolveVariableText("Vars.twice", &value, VX5ValueKindFloat, 0));
    EXPECT_FLOAT_EQ(10.0f, value);
}

TEST_F(VX5EntityBaseTest, ShouldServeVariablesToExpressionsEvaluatedOnIt)
{
    // Parse hands over the chain, which the test must delete. Evaluated on the entity, both
    // variables come from its type: 5 + 10 = 15.
    const std::unique_ptr<VX5ExpressionNode> chain(
        m_application.GetExpressionManager()->Parse("Vars.x Vars.twice +"));
    EXPECT_FLOAT_EQ(15.0f, chain->Evaluate(m_entity.get(), nullptr));
}

TEST_F(VX5EntityBaseTest, ShouldAnswerZeroWithoutAVariableOrAnOutput)
{
    const std::unique_ptr<VX5ExpressionNode> node(
        m_application.GetExpressionManager()->ParseToken("Vars.x", true));
    // ResolveVariable takes a parsed variable, not text. The pointer only looks into the node,
    // which keeps ownership.
    const auto* variable = dynamic_cast<const VX5ExpressionVar*>(node.get());
    ASSERT_NE(nullptr, variable);
    float value = -1.0f;
    EXPECT_EQ(0u, m_entity->ResolveVariable(nullptr, &value, VX5ValueKindFloat, 0));
    EXPECT_EQ(0u, m_entity->ResolveVariable(variable, nullptr, VX5ValueKindFloat, 0));
    EXPECT_FLOAT_EQ(-1.0f, value);
}

TEST_F(VX5EntityBaseTest, ShouldCountTheUsesOfItsTypeThroughCreationCloningAndDestruction)
{
    // The one use is that of the entity the fixture made through CreateFromType.
    EXPECT_EQ(1, m_type.GetUseCount());
    {
        const std::unique_ptr<VX5EntityBase> clone(m_entity->Clone());
        ASSERT_NE(nullptr, clone);
        EXPECT_EQ(&m_type, clone->GetType());
        EXPECT_EQ(2, m_type.GetUseCount());
    }
    EXPECT_EQ(1, m_type.GetUseCount());
    // Deletes the entity early so that the count can be read at 0; the type is a member of the
    // fixture and still there.
    m_entity.reset();
    EXPECT_EQ(0, m_type.GetUseCount());
}

TEST_F(VX5EntityBaseTest, ShouldNotCountAUseWhenConstructedDirectly)
{
    {
        const VX5EntityBase entity(&m_type);
        EXPECT_EQ(1, m_type.GetUseCount());
        // The constructor adds no use, but the destructor always takes one away. Without this line
        // the count would go from 1 to 0 at the end of the block, although the fixture's entity
        // still uses the type.
        m_type.IncrementUseCount(); // the use its destruction gives back
    }
    EXPECT_EQ(1, m_type.GetUseCount());
}

TEST_F(VX5EntityBaseTest, ShouldCountNoUseWhenTheTypeMakesNoClone)
{
    m_type.SetMakesNoEntity(true);
    // When the type makes no entity, Clone answers null and must not have counted a use, since no
    // destructor would ever give it back.
    EXPECT_EQ(nullptr, m_entity->Clone());
    EXPECT_EQ(1, m_type.GetUseCount());
}

TEST_F(VX5EntityBaseTest, ShouldAnswerFalseToEveryPropertyAndLeaveTheOutputs)
{
    // None of these starting values is a zero or empty default, so a getter that resets its output
    // would be noticed, as would one that writes something else.
    int32_t integer = 11;
    bool flag = true;
    std::string text = "kept";
    float number = 1.5f;
    // Takes the two lowest ids and the highest one that 32 bits allow, as the base knows no
    // property at all.
    for (const uint32_t id : {0u, 1u, 0xFFFFFFFFu})
    {
        EXPECT_FALSE(m_entity->SetIntProperty(id, 3));
        EXPECT_FALSE(m_entity->SetBoolProperty(id, false));
        EXPECT_FALSE(m_entity->SetProperty(id, 4u));
        EXPECT_FALSE(m_entity->SetFloatProperty(id, 0.5f));
        EXPECT_FALSE(m_entity->GetIntProperty(id, integer));
        EXPECT_FALSE(m_entity->GetBoolProperty(id, flag));
        EXPECT_FALSE(m_entity->GetStringProperty(id, text));
        EXPECT_FALSE(m_entity->GetFloatProperty(id, number));
        EXPECT_EQ(0u, m_entity->SendMessage(id, 1, 2));
    }
    EXPECT_EQ(11, integer);
    EXPECT_TRUE(flag);
    EXPECT_EQ("kept", text);
    EXPECT_FLOAT_EQ(1.5f, number);
    m_entity->Think(16.0f);
    EXPECT_TRUE(m_entity->Draw());
}

TEST(VX5EntityBaseResolveText, ShouldRefuseWithoutAnExpressionManager)
{
    TestEntityType type(nullptr, nullptr, VX5FourCC("TEST"), nullptr);
    // The entity is constructed directly, so the use its destructor takes away has to be added by
    // hand.
    type.IncrementUseCount();
    VX5EntityBase entity(&type);
    float value = 0.0f;
    // The type has no application and so no expression manager to parse the path. The entity must
    // report this with an exception, not answer 0 as it does for a path it does not know.
    EXPECT_THROW(entity.ResolveVariableText("Vars.x", &value, VX5ValueKindFloat, 0), VX5Exception);
}
