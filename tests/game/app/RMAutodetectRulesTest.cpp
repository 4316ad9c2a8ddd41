// Tests of the hardware detection rules: their grammar, the two intervals, includes and the errors.
#include "game/app/RMAutodetectRules.h"

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TempFolder.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace
{
// In a pixel interval this value stands for no upper bound, so {0, NoLimit} is the untouched
// interval, and it is also the number that the text "desktop" is read as.
constexpr uint32_t NoLimit = RMAutodetectRules::NoPixelLimit;

// Answers "yes" 1, "no" 0 and "unknown" not-a-number.
class FixedResolver : public VX5ExpressionVarResolver
{
public:
    // Looks the variable up by its exact name. For a known name the float is converted into the
    // kind the caller asked for, written to value, and the result of the conversion is returned.
    // An unknown name returns 0 and leaves value alone, which the rules then treat as zero: the
    // case with test='other' relies on this.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind, uint32_t) override
    {
        // Built once on the first call and kept, so the address of an entry handed to ConvertValue
        // stays valid.
        static const std::map<std::string, float> values = {
            {"yes", 1.0f}, {"no", 0.0f}, {"unknown", std::numeric_limits<float>::quiet_NaN()}};
        const auto found = values.find(variable->GetName());
        if (found == values.end())
            return 0;
        return ConvertValue(value, kind, &found->second, VX5ValueKindFloat);
    }
};

// One document and the two intervals expected after it has been applied to fresh rules.
struct RulesCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* document;
    // Levels are numbers here: lowest is 0, low 1, medium 2 and high 3, so {0, 3} means nothing
    // was narrowed.
    RMAutodetectRules::Interval detail;
    RMAutodetectRules::Interval pixels;
};

// Rules run in document order, and an end never crosses the other one. With detailmax low the
// interval is {0, 1}; a later detailmin high asks for 3 but stops at 1, giving {1, 1}. In the same
// way mpmin 500 followed by mpmax 300 gives {500, 500}. A test passes when its value is not equal
// to zero, which holds for not-a-number, whereas a comparison such as unknown < 30 yields false
// and the strategy is left out.
const RulesCase RulesCases[] = {
    {"AnEmptyRootLeavesBothOpen", "<autodetect/>", {0, 3}, {0, NoLimit}},
    {"TheRootsNameIsFree",
     "<r><strategy test='yes'><detail>medium</detail></strategy></r>",
     {2, 2},
     {0, NoLimit}},
    {"AMinimumIsRaisedOnlyUpToTheMaximum",
     "<r><strategy test='yes'><detailmax>low</detailmax></strategy>"
     "<strategy test='yes'><detailmin>high</detailmin></strategy></r>",
     {1, 1},
     {0, NoLimit}},
    {"AMaximumIsLoweredOnlyDownToTheMinimum",
     "<r><strategy test='yes'><detailmin>medium</detailmin><detailmax>lowest</detailmax></strategy></r>",
     {2, 2},
     {0, NoLimit}},
    {"DetailSetsBoth", "<r><strategy test='1'><detail>low</detail></strategy></r>", {1, 1}, {0, NoLimit}},
    {"LaterRulesNarrowWhatIsLeft",
     "<r><strategy test='yes'><detailmin>low</detailmin></strategy>"
     "<strategy test='yes'><detailmax>medium</detailmax></strategy></r>",
     {1, 2},
     {0, NoLimit}},
    {"PixelLimits",
     "<r><strategy test='yes'><mpmin>500</mpmin><mpmax>300</mpmax></strategy></r>",
     {0, 3},
     {500, 500}},
    {"MpSetsBoth", "<r><strategy test='yes'><mp>1000</mp></strategy></r>", {0, 3}, {1000, 1000}},
    {"DesktopIsNoLimit",
     "<r><strategy test='yes'><mp>desktop</mp></strategy></r>",
     {0, 3},
     {NoLimit, NoLimit}},
    {"AMaximumOfDesktopChangesNothing",
     "<r><strategy test='yes'><mpmax>desktop</mpmax><mpmin>0</mpmin></strategy></r>",
     {0, 3},
     {0, NoLimit}},
    {"AFalseTestAppliesNothing",
     "<r><strategy test='no'><detail>low</detail><mp>5</mp></strategy></r>",
     {0, 3},
     {0, NoLimit}},
    {"NotANumberPasses",
     "<r><strategy test='unknown'><detail>low</detail></strategy></r>",
     {1, 1},
     {0, NoLimit}},
    {"AComparisonWithNotANumberFails",
     "<r><strategy test='unknown &lt; 30'><detail>low</detail></strategy></r>",
     {0, 3},
     {0, NoLimit}},
    {"AnUnansweredVariableIsZero",
     "<r><strategy test='other'><detail>low</detail></strategy></r>",
     {0, 3},
     {0, NoLimit}},
    {"InfixExpressions",
     "<r><strategy test='yes and 2 * 3 &gt;= 6'><detail>high</detail></strategy></r>",
     {3, 3},
     {0, NoLimit}},
    {"AStrategyWithoutATestIsSkippedWhateverItHolds",
     "<r><strategy><detail>low</detail><bogus/></strategy></r>",
     {0, 3},
     {0, NoLimit}},
    {"ATestWithoutTokensIsSkipped", "<r><strategy test='  '><bogus/></strategy></r>", {0, 3}, {0, NoLimit}},
    {"AFalseStrategysChildrenAreNotLookedAt",
     "<r><strategy test='no'><bogus/></strategy></r>",
     {0, 3},
     {0, NoLimit}},
    {"AnIncludeWithoutAFileIsSkipped", "<r><include/><include name='x.xml'/></r>", {0, 3}, {0, NoLimit}},
    {"TextCommentsAndInstructionsAreSkipped",
     "<r>text<!-- c --><?pi x?><strategy test='yes'> <!-- c --><detail>low</detail> more </strategy></r>",
     {1, 1},
     {0, NoLimit}},
};

// Empty on purpose: it only ties the parameter type to the test body and to the table that feeds
// it.
class RMAutodetectRulesCase : public testing::TestWithParam<RulesCase>
{
};

// A document that has to be refused, with a text that the error must contain.
struct ErrorCase
{
    const char* name;
    const char* document;
    // Searched for inside the error's text, not compared with the whole of it, so a reader's
    // message may carry more words around the offending value.
    const char* message;
};

// The value readers raise their own errors, which are not engine exceptions.
const ErrorCase ErrorCases[] = {
    {"AnUnknownTopLevelElement", "<r><rule/></r>",
     "Unknown tag name 'rule' encountered in autodetect file 'rules.xml'."},
    {"NamesAreCaseSensitive", "<r><Strategy test='yes'/></r>",
     "Unknown tag name 'Strategy' encountered in autodetect file 'rules.xml'."},
    {"AnUnknownChildAfterAValidOne",
     "<r><strategy test='yes'><detail>low</detail><texture>low</texture></strategy></r>",
     "Unknown tag name 'texture' encountered in autodetect file 'rules.xml'."},
    {"ADetailThatIsNoLevel", "<r><strategy test='yes'><detail>ultra</detail></strategy></r>", "ultra"},
    {"AnEmptyDetail", "<r><strategy test='yes'><detailmin/></strategy></r>", ""},
    {"APixelLimitThatIsNoNumber", "<r><strategy test='yes'><mpmax>lots</mpmax></strategy></r>",
     "Bad lexical cast."},
    {"AnEmptyPixelLimit", "<r><strategy test='yes'><mp></mp></strategy></r>", "Bad lexical cast."},
};

class RMAutodetectRulesError : public testing::TestWithParam<ErrorCase>
{
};

// Rules over the fixed resolver whose includes come from a map of documents.
struct RulesWithDocuments
{
    // The loader captures this, so an object of this type must stay where it was built: a copy or
    // a moved object would hold rules whose loader still reads the files and counts the loads of
    // the first one.
    explicit RulesWithDocuments(std::map<std::wstring, std::string> documents)
        : files(std::move(documents)), rules(expressions, resolver,
                                             [this](const std::wstring& name, VX5XMLTree& document)
                                             {
                                                 // Counted before the lookup, so a request for a
                                                 // document that does not exist counts as well.
                                                 ++loads;
                                                 const auto found = files.find(name);
                                                 // A missing document is raised as an engine
                                                 // exception, so a mistyped name in a test shows up
                                                 // as an error and not as an empty set of rules.
                                                 if (found == files.end())
                                                     VX5_THROW(VX5Exception, L"no document " + name);
                                                 std::istringstream in(found->second);
                                                 document.ReadStream(in);
                                             })
    {
    }

    // The key must equal the name given to ReadFile or the text of the file attribute, character
    // for character; no folder is added.
    std::map<std::wstring, std::string> files;
    VX5ExpressionManager expressions;
    FixedResolver resolver;
    // Counts the main document too, because ReadFile fetches it through the same loader as the
    // includes.
    uint32_t loads = 0;
    // Declared last: members are built in order of declaration, so the expressions, the resolver,
    // the files and the counter exist before the rules that use them, and they are destroyed after
    // the rules.
    RMAutodetectRules rules;
};
} // namespace

TEST_P(RMAutodetectRulesCase, ShouldNarrowTheIntervals)
{
    const VX5ExpressionManager expressions;
    FixedResolver resolver;
    // No loader is given, and none is needed: the only includes in the table have no file
    // attribute and are skipped.
    RMAutodetectRules rules(expressions, resolver);
    // The tree is parsed here and passed in directly, so no file is opened. The name serves for
    // error messages.
    rules.Apply(VX5XMLTree(GetParam().document, false), L"rules.xml");
    EXPECT_EQ(GetParam().detail.minimum, rules.GetDetail().minimum);
    EXPECT_EQ(GetParam().detail.maximum, rules.GetDetail().maximum);
    EXPECT_EQ(GetParam().pixels.minimum, rules.GetPixelLimit().minimum);
    EXPECT_EQ(GetParam().pixels.maximum, rules.GetPixelLimit().maximum);
}

// Names each test after its row, for example ShouldNarrowTheIntervals/PixelLimits, so a failure
// points at the document and not at an index.
INSTANTIATE_TEST_SUITE_P(Documents, RMAutodetectRulesCase, testing::ValuesIn(RulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RMAutodetectRulesError, ShouldRefuseTheDocument)
{
    const VX5ExpressionManager expressions;
    FixedResolver resolver;
    RMAutodetectRules rules(expressions, resolver);
    try
    {
        rules.Apply(VX5XMLTree(GetParam().document, false), L"rules.xml");
        // Reached only when Apply accepted the document.
        FAIL() << "no error";
    }
    catch (const std::exception& error)
    {
        // Caught as std::exception because this covers both the engine's errors and those of the
        // value readers. The actual text is printed when the fragment is not found in it.
        EXPECT_NE(std::string::npos, std::string(error.what()).find(GetParam().message)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, RMAutodetectRulesError, testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Order matters in this example. The include narrows detail to {1, 1}, and the later detailmin
// high then stops at 1. Had the include been applied after the rest, detailmin high would have
// given {3, 3} first, and low could no longer bring it down.
TEST(RMAutodetectRules, AnIncludeShouldActAsIfItsRulesStoodInItsPlace)
{
    RulesWithDocuments included(
        {{L"main.xml", "<r><strategy test='yes'><mpmax>900</mpmax></strategy>"
                       "<include file='low.xml'/>"
                       "<strategy test='yes'><detailmin>high</detailmin></strategy></r>"},
         {L"low.xml", "<more><strategy test='yes'><detail>low</detail></strategy></more>"}});
    included.rules.ReadFile(L"main.xml");

    // The same three strategies in one document serve as the reference result.
    RulesWithDocuments inline_(
        {{L"main.xml", "<r><strategy test='yes'><mpmax>900</mpmax></strategy>"
                       "<strategy test='yes'><detail>low</detail></strategy>"
                       "<strategy test='yes'><detailmin>high</detailmin></strategy></r>"}});
    inline_.rules.ReadFile(L"main.xml");

    // One load for main.xml and one for low.xml.
    EXPECT_EQ(2u, included.loads);
    EXPECT_EQ(1u, included.rules.GetDetail().minimum);
    EXPECT_EQ(1u, included.rules.GetDetail().maximum);
    EXPECT_EQ(inline_.rules.GetDetail().minimum, included.rules.GetDetail().minimum);
    EXPECT_EQ(inline_.rules.GetDetail().maximum, included.rules.GetDetail().maximum);
    // The limit set before the include survives it, so an included document continues with the
    // current intervals and does not start from open ones.
    EXPECT_EQ(900u, included.rules.GetPixelLimit().maximum);
}

TEST(RMAutodetectRules, AnIncludedFilesErrorShouldNameThatFile)
{
    RulesWithDocuments rules(
        {{L"main.xml", "<r><include file='bad.xml'/></r>"}, {L"bad.xml", "<r><oops/></r>"}});
    try
    {
        rules.rules.ReadFile(L"main.xml");
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // The whole message is compared, so naming main.xml, the file that was asked for, would
        // fail here.
        EXPECT_EQ(L"Unknown tag name 'oops' encountered in autodetect file 'bad.xml'.", error.GetMessage());
    }
}

TEST(RMAutodetectRules, AFileThatIncludesItselfShouldEndWithAnError)
{
    RulesWithDocuments self({{L"self.xml", "<r><include file='self.xml'/></r>"}});
    EXPECT_THROW(self.rules.ReadFile(L"self.xml"), VX5Exception);
    // The first document is not an include, so it comes on top of the permitted depth. The include
    // after that is refused before its document is loaded, which is why the counter stops exactly
    // here.
    EXPECT_EQ(RMAutodetectRules::MaxIncludeDepth + 1, self.loads);

    // Files that include others many times over would multiply the documents: the count ends them.
    std::string twentyA;
    std::string twentyB;
    // Unlimited, this would load 1 + 20 + 20 * 20 = 421 documents although includes nest only two
    // deep, so a depth limit alone would not stop it. The test needs MaxDocuments to stay below
    // 421.
    for (int32_t i = 0; i < 20; ++i)
    {
        twentyA += "<include file='a.xml'/>";
        twentyB += "<include file='b.xml'/>";
    }
    RulesWithDocuments wide(
        {{L"main.xml", "<r>" + twentyA + "</r>"}, {L"a.xml", "<r>" + twentyB + "</r>"}, {L"b.xml", "<r/>"}});
    EXPECT_THROW(wide.rules.ReadFile(L"main.xml"), VX5Exception);
    // The limit is checked before loading, so the document that would exceed it is never fetched.
    EXPECT_EQ(RMAutodetectRules::MaxDocuments, wide.loads);
}

TEST(RMAutodetectRules, ShouldReadFilesRelativeToTheCurrentFolder)
{
    const ScopedSampleGameStrings strings;
    const TempFolder folder;
    // The include repeats the folder name because it is resolved against the current folder.
    // Resolved against the folder of main.xml it would become rules/rules/more.xml, which does not
    // exist.
    folder.Write("rules/main.xml", "<r><include file='rules/more.xml'/></r>");
    folder.Write("rules/more.xml",
                 "<r><strategy test='1'><mp>desktop</mp><detail>medium</detail></strategy></r>");
    // Has to be in place before ReadFile, since the paths below are relative. Being declared after
    // the temporary folder, it is destroyed before it.
    const ScopedCurrentFolder current(folder.Path());
    const VX5ExpressionManager expressions;
    FixedResolver resolver;
    RMAutodetectRules rules(expressions, resolver);
    rules.ReadFile(L"rules/main.xml");
    // The main file holds nothing but the include, so medium (2) can only have come from the
    // second file.
    EXPECT_EQ(2u, rules.GetDetail().maximum);
    // For mp, desktop sets both ends, so even the minimum is the no-limit value.
    EXPECT_EQ(NoLimit, rules.GetPixelLimit().minimum);

    RMAutodetectRules missing(expressions, resolver);
    try
    {
        missing.ReadFile(L"rules/none.xml");
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // Only the file's name is required in the message; the remaining wording is left open.
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(L"none.xml")) << error.what();
    }
}
