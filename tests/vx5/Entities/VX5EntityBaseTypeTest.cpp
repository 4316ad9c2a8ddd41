// Tests of VX5EntityBaseType: construction with its "var" definitions, the flags and the base answers.
#include "vx5/Entities/VX5EntityBaseType.h"

#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/types/VX5Expression.h"

#include <gtest/gtest.h>

namespace
{
// Evaluates the type's variable without a resolver.
float ValueOf(const VX5EntityBaseType& type, const std::string& name)
{
    // The map is searched by exact name. A missing name and a null expression both end in -1000, a
    // number that none of the tests expects, so the failure shows up as a wrong value instead of a
    // crash.
    const auto found = type.GetVariables().find(name);
    if (found == type.GetVariables().end() || found->second == nullptr)
        return -1000.0f;
    // Both arguments are null, which is enough only because the expressions in these tests are
    // plain numbers and operators with no names to look up.
    return found->second->Evaluate(nullptr, nullptr);
}
} // namespace

TEST(VX5EntityBaseType, ShouldStartEmptyWithoutADefinition)
{
    TestApplication application;
    // The second argument is the definition. Passing null is allowed and leaves the spec equal to
    // a default-constructed one.
    const TestEntityType type(&application, nullptr, VX5FourCC("TEST"), nullptr);
    EXPECT_EQ(&application, type.GetApplication());
    EXPECT_EQ(VX5EntitySpec{}, type.GetSpec());
    EXPECT_EQ(0, type.GetUseCount());
    EXPECT_FALSE(type.AreResourcesCached());
    EXPECT_TRUE(type.GetVariables().empty());
}

TEST(VX5EntityBaseType, ShouldKeepTheFirstDefinitionOfEachVariableAndSkipThoseWithoutAnId)
{
    TestApplication application;
    // Expressions are postfix: "2 5 *" gives 10 and "3 4 +" gives 7. Of the five var elements, one
    // has no id, one has an empty id and one repeats "speed", so two variables remain. The
    // attribute name is also accepted as "ID".
    const ParsedDefinition parsed = ParseDefinition(&application, R"(<entity>
        <class>test</class>
        <var id="speed">2 5 *</var>
        <var>7</var>
        <var id="">8</var>
        <var id="speed">1</var>
        <var ID="range">3 4 +</var>
    </entity>)");
    // Without this stop a failed parse would hand the constructor null, which is a valid way to
    // build an empty type, and the failure would only appear later as missing variables.
    ASSERT_NE(nullptr, parsed.definition);
    const TestEntityType type(&application, parsed.definition, VX5FourCC("TEST"), nullptr);
    // The element without an id also holds 7, the same value as "range", so it is this count that
    // proves it was skipped.
    ASSERT_EQ(2u, type.GetVariables().size());
    EXPECT_FLOAT_EQ(10.0f, ValueOf(type, "speed"));
    EXPECT_FLOAT_EQ(7.0f, ValueOf(type, "range"));
}

TEST(VX5EntityBaseType, ShouldKeepVariableNamesAsWritten)
{
    TestApplication application;
    // Only the values of the ids keep their case as part of the key: "Speed" and "speed" are two
    // variables, not a duplicate of which the second would be dropped.
    const ParsedDefinition parsed = ParseDefinition(&application, R"(<entity>
        <var id="Speed">1</var><var id="speed">2</var></entity>)");
    const TestEntityType type(&application, parsed.definition, VX5FourCC("TEST"), nullptr);
    EXPECT_FLOAT_EQ(1.0f, ValueOf(type, "Speed"));
    EXPECT_FLOAT_EQ(2.0f, ValueOf(type, "speed"));
}

TEST(VX5EntityBaseType, ShouldLetAVariableWithoutAnExpressionFailTheConstruction)
{
    TestApplication application;
    // The element has a usable id but no text, so it is not skipped like one without an id. Its
    // expression is still read, and that failure leaves the constructor as an exception.
    const ParsedDefinition parsed = ParseDefinition(&application, R"(<entity><var id="empty"/></entity>)");
    EXPECT_THROW(TestEntityType(&application, parsed.definition, VX5FourCC("TEST"), nullptr), VX5Exception);
}

TEST(VX5EntityBaseType, ShouldSetTheCachedFlagWhenCachingAndClearItWhenReleasing)
{
    // The flag needs neither an application nor a definition, so both are null here.
    TestEntityType type(nullptr, nullptr, VX5FourCC("TEST"), nullptr);
    EXPECT_TRUE(type.CacheResources(7));
    EXPECT_TRUE(type.AreResourcesCached());
    EXPECT_TRUE(type.ReleaseResources());
    EXPECT_FALSE(type.AreResourcesCached());
}

TEST(VX5EntityBaseType, ShouldAnswerOnlyTheAnyClassIdInTheBase)
{
    const TestEntityType type(nullptr, nullptr, VX5FourCC("TEST"), nullptr);
    // The test type adds its own id; its base answers "UNKN" and nothing else.
    EXPECT_TRUE(type.VX5EntityBaseType::IsKindOf(VX5FourCC("UNKN")));
    // The qualified call bypasses virtual dispatch. An unqualified call would reach the override
    // of the test type, which also answers for the id it was built with.
    EXPECT_FALSE(type.VX5EntityBaseType::IsKindOf(VX5FourCC("TEST")));
    EXPECT_FALSE(type.VX5EntityBaseType::IsKindOf(0));
    // The characters 0x55, 0x4E, 0x4B and 0x4E, with the first in the top byte, make 0x554E4B4E,
    // which is 1431194446.
    EXPECT_EQ(1431194446u, VX5EntityBaseType::ClassId);
}

TEST(VX5EntityBaseType, ShouldAnswerFalseToEveryPropertyAndLeaveTheOutputs)
{
    TestEntityType type(nullptr, nullptr, VX5FourCC("TEST"), nullptr);
    // The outputs start with recognisable values, so a getter that answers false but still writes
    // to its output is caught by the checks after the loop.
    int32_t integer = 11;
    bool flag = true;
    std::string text = "kept";
    float first = 1.5f;
    float second = 2.5f;
    // The ids are the two lowest and the highest that 32 bits can hold. The base must refuse
    // whatever the id is.
    for (const uint32_t id : {0u, 1u, 0xFFFFFFFFu})
    {
        EXPECT_FALSE(type.SetIntProperty(id, 3));
        EXPECT_FALSE(type.SetBoolProperty(id, true));
        EXPECT_FALSE(type.SetStringProperty(id, "x"));
        EXPECT_FALSE(type.SetProperty(id, 4u));
        EXPECT_FALSE(type.GetIntProperty(id, integer));
        EXPECT_FALSE(type.GetBoolProperty(id, flag));
        EXPECT_FALSE(type.GetStringProperty(id, text));
        EXPECT_FALSE(type.SetFloatProperty(id, 0.5f));
        EXPECT_FALSE(type.GetFloatPairProperty(id, &first, &second));
    }
    EXPECT_EQ(11, integer);
    EXPECT_TRUE(flag);
    EXPECT_EQ("kept", text);
    EXPECT_FLOAT_EQ(1.5f, first);
    EXPECT_FLOAT_EQ(2.5f, second);
}

TEST(VX5EntityBaseType, ShouldKeepItsDefinitionWhenReloadedInTheBase)
{
    TestApplication application;
    const ParsedDefinition parsed = ParseDefinition(&application, R"(<entity><var id="a">1</var></entity>)");
    TestEntityType type(&application, parsed.definition, VX5FourCC("TEST"), nullptr);
    const ParsedDefinition other = ParseDefinition(&application, R"(<entity><var id="b">2</var></entity>)");
    // Again a qualified call, so only the base version runs. It reports success but does not read
    // the new definition: "a" stays and "b" does not appear.
    EXPECT_TRUE(type.VX5EntityBaseType::Reload(other.definition));
    EXPECT_EQ(1u, type.GetVariables().count("a"));
    EXPECT_EQ(0u, type.GetVariables().count("b"));
}
