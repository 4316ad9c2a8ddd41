// Tests of the compiled name lists and of loading the sample game's four language files with them.
#include "vx5/VX5LanguageNames.h"

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace
{
// Checks the compiled name lists by themselves and then the sample game's language files loaded
// over them. Code refers to a text by a constant that is an index into a list, counted from 1, so
// the first tests pin sizes, order and chosen numbers, and the codes made for names of the form
// A::B. The fixture then loads the tables for "en" before each of its tests and checks that names
// keep their indices, that the cited texts hold the right placeholders, and that look-ups by name,
// by code and across tables agree. CodesAsText and PlaceholdersOf turn results into plain lists,
// so that a failed comparison prints readably.
std::vector<std::string> CodesAsText(std::span<const char* const> names)
{
    // Each code becomes "category,member->index", all three being indices into the same list. In
    // the engine list HACK is entry 8 and HACK::HACK entry 46, which gives "8,8->46".
    std::vector<std::string> out;
    for (const VX5LanguageCode& c : VX5MakeNameCodes(names))
        out.push_back(std::to_string(c.category) + "," + std::to_string(c.member) + "->" +
                      std::to_string(c.index));
    return out;
}

// The placeholders ("%NAME%") of a text, in order of appearance.
std::vector<std::wstring> PlaceholdersOf(const std::wstring& text)
{
    std::vector<std::wstring> found;
    for (size_t open = text.find(L'%'); open != std::wstring::npos; open = text.find(L'%', open))
    {
        // The next percent sign closes the placeholder. In "a %X% b" the opening one is at 2 and
        // the closing one at 4, so three characters are taken and both signs are kept. A sign with
        // no partner ends the search.
        const size_t close = text.find(L'%', open + 1);
        if (close == std::wstring::npos)
            break;
        found.push_back(text.substr(open, close - open + 1));
        // Goes on behind the closing sign. Starting at it would take it for an opening one, and
        // "%A% and %B%" would then yield "% and %" as well.
        open = close + 1;
    }
    return found;
}
} // namespace

TEST(VX5LanguageNames, EngineListsShouldHaveTheirSizesAndEndWithTheSelfPairedCode)
{
    // The sizes are fixed on purpose: a name added to or taken from a list shifts the indices
    // behind it. The codes below also show that each of these lists has exactly one compound name,
    // and that it is the last entry, since its index equals the size.
    EXPECT_EQ(5u, VX5CoreStrings::Names.size());
    EXPECT_EQ(46u, VX5EngineStrings::Names.size());
    EXPECT_EQ(17u, VX5XMLStrings::Names.size());
    EXPECT_EQ(std::vector<std::string>{"1,1->5"}, CodesAsText(VX5CoreStrings::Names));
    EXPECT_EQ(std::vector<std::string>{"8,8->46"}, CodesAsText(VX5EngineStrings::Names));
    EXPECT_EQ(std::vector<std::string>{"1,1->17"}, CodesAsText(VX5XMLStrings::Names));
}

// An index constant and the name it must have in its list.
struct IndexCase
{
    std::span<const char* const> names;
    // Counts from 1, as the constants do.
    uint32_t index;
    const char* name;
};

class VX5LanguageNamesIndex : public testing::TestWithParam<IndexCase>
{
};

TEST_P(VX5LanguageNamesIndex, ConstantShouldNameItsListEntry)
{
    const IndexCase& c = GetParam();
    ASSERT_LE(c.index, c.names.size());
    // Constant n stands at position n - 1 of the list; ScriptDebugOff, for one, is 34 and is found
    // at names[33]. The bound checked above therefore allows an index equal to the size, which is
    // the last entry.
    EXPECT_STREQ(c.name, c.names[c.index - 1]);
}

// Each row carries its list along with the constant, because a name can occur in several lists
// with an index of its own in each: HACK is in both the core and the engine list.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5LanguageNamesIndex,
    testing::Values(
        IndexCase{VX5CoreStrings::Names, VX5CoreStrings::HACK, "HACK"},
        IndexCase{VX5CoreStrings::Names, VX5CoreStrings::StringIndexNotFound, "StringIndexNotFound"},
        IndexCase{VX5CoreStrings::Names, VX5CoreStrings::StringNotFound, "StringNotFound"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::ConsoleEchoCommand, "ConsoleEchoCommand"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::HACK, "HACK"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::InvalidAxisID, "InvalidAxisID"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::MessageBoxButtons, "MessageBoxButtons"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::ScriptDebugOff, "ScriptDebugOff"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::ScriptExceptionUnknownCommand,
                  "ScriptExceptionUnknownCommand"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::UnexpectedEndOfParams, "UnexpectedEndOfParams"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::UnknownException, "UnknownException"},
        IndexCase{VX5EngineStrings::Names, VX5EngineStrings::HACK_HACK, "HACK::HACK"},
        IndexCase{VX5XMLStrings::Names, VX5XMLStrings::XMLCannotIterateEmptyTree,
                  "XMLCannotIterateEmptyTree"},
        IndexCase{VX5XMLStrings::Names, VX5XMLStrings::XMLErrorInvalidReference, "XMLErrorInvalidReference"},
        IndexCase{VX5XMLStrings::Names, VX5XMLStrings::XMLUnexpectedEOSPI, "XMLUnexpectedEOSPI"}));

TEST(VX5LanguageNames, SpotIndicesShouldMatchTheirNumbers)
{
    // Written as plain numbers. If a name were put in ahead of these and the constants moved along
    // with the list, the cases above would still pass, and these lines would be the ones to fail.
    EXPECT_EQ(42u, VX5EngineStrings::UnexpectedEndOfParams);
    EXPECT_EQ(34u, VX5EngineStrings::ScriptDebugOff);
    EXPECT_EQ(43u, VX5EngineStrings::UnknownException);
    EXPECT_EQ(6u, VX5XMLStrings::XMLErrorInvalidReference);
    EXPECT_EQ(16u, VX5XMLStrings::XMLUnexpectedEOSPI);
    EXPECT_EQ(3u, VX5CoreStrings::StringNameWithIndexNotFound);
}

TEST(VX5LanguageNames, GameListShouldKeepItsTwoSortedRuns)
{
    const std::span<const char* const> names = VX5GameStrings::Names;
    // Finds where the single names end and the compounds, which contain "::", begin. Without any
    // compound it ends up at the size of the list, and the later steps then have nothing to skip
    // or check.
    size_t firstCompound = 0;
    while (firstCompound < names.size() &&
           std::string_view(names[firstCompound]).find("::") == std::string_view::npos)
        ++firstCompound;
    for (size_t k = 1; k < names.size(); ++k)
    {
        // The order starts afresh at the first compound, so it is not compared with the last
        // single name. For "A", "B", "A::B" the boundary is 2: B is compared with A, and "A::B" is
        // left out. The comparison is strict, so a name listed twice within a run fails too, and
        // it goes by bytes, which puts capitals before small letters.
        if (k == firstCompound)
            continue;
        EXPECT_LT(std::strcmp(names[k - 1], names[k]), 0) << names[k - 1] << " before " << names[k];
    }
    // From the boundary on, no single name may follow; the sort check alone would not notice one
    // that happened to fit the order.
    for (size_t k = firstCompound; k < names.size(); ++k)
        EXPECT_NE(std::string_view::npos, std::string_view(names[k]).find("::"))
            << names[k] << " among compounds";
    // Every compound gets a code, which needs both of its parts among the single names.
    EXPECT_EQ(names.size() - firstCompound, VX5MakeNameCodes(names).size());
}

TEST(VX5LanguageNames, CodesShouldRefuseACompoundWithAnUnlistedPart)
{
    // B is used in the compound but not listed by itself, so no index can be given for it and the
    // whole list is refused.
    const char* const names[] = {"A", "A::B"};
    EXPECT_THROW(VX5MakeNameCodes(names), VX5LanguageException);
    // With two separators the name is no pair. It is passed over without a code and without an
    // error, even though B and C are not listed either.
    const char* const deep[] = {"A", "A::B::C"};
    EXPECT_TRUE(VX5MakeNameCodes(deep).empty());
}

TEST(VX5LanguageNames, ListsShouldBeLoadedCoreFirstFromTheirFiles)
{
    const std::span<const VX5LanguageNameList> lists = VX5CompiledNameLists();
    // Asserted, because the entries are then taken by position. Core stands first; the wording of
    // look-up errors comes from its table, as the test of those errors below shows.
    ASSERT_EQ(4u, lists.size());
    EXPECT_EQ(VX5LanguageCoreTable, lists[0].tableId);
    EXPECT_STREQ("Resources/Entities/vx5corestrings.str", lists[0].fileName);
    EXPECT_EQ(VX5LanguageEngineTable, lists[1].tableId);
    EXPECT_STREQ("Resources/Entities/vx5strings.str", lists[1].fileName);
    EXPECT_EQ(VX5LanguageXMLTable, lists[2].tableId);
    EXPECT_STREQ("Resources/Entities/vx5xmlstrings.str", lists[2].fileName);
    EXPECT_EQ(VX5LanguageGameTable, lists[3].tableId);
    EXPECT_STREQ("Resources/Entities/language.str", lists[3].fileName);
}

// The sample game folder's language files, loaded as the start-up code loads them.
class VX5SampleLanguageFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // The file names in the lists are relative, starting with Resources/Entities, so the
        // sample game's folder has to be the current one while they are loaded. The guard lasts
        // until the end of SetUp; a test that loads a file itself has to set the folder again.
        ScopedCurrentFolder folder(SampleGameDir());
        VX5LoadLanguageTables("en");
    }

    static std::wstring Text(uint32_t table, uint32_t index)
    {
        return VX5WideFromUTF8(VX5Language::FindTable(table).GetString(index));
    }

    // As a member it is constructed before SetUp runs and destroyed after the test body, so it
    // spans both the loading and the look-ups.
    ScopedLanguageTables m_tables;
};

TEST_F(VX5SampleLanguageFiles, CompiledNamesShouldKeepTheirIndices)
{
    for (const VX5LanguageNameList& list : VX5CompiledNameLists())
    {
        const VX5Language& table = VX5Language::FindTable(list.tableId);
        // A file may hold more names than were compiled in, so the table can be larger than the
        // list, but not smaller. The loop then checks that the compiled names keep places 1 to n;
        // otherwise a constant would fetch some other text.
        ASSERT_GE(table.GetCount(), list.names.size());
        for (size_t k = 0; k < list.names.size(); ++k)
            EXPECT_EQ(k + 1, table.FindIndex(list.names[k])) << list.names[k];
    }
}

// A cited entry of a table and the placeholders its text must hold, in order.
struct CitedText
{
    uint32_t table;
    uint32_t index;
    std::vector<std::wstring> placeholders;
};

TEST_F(VX5SampleLanguageFiles, CitedTextsShouldExistWithTheirPlaceholders)
{
    // An empty list is a demand too: such a text must not contain any placeholder, since nobody
    // would fill it in. Where several are given they follow the wording of the text, so
    // XMLTagMismatch must name %END% before %START%.
    const std::vector<CitedText> cited = {
        {VX5LanguageCoreTable, VX5CoreStrings::StringIndexNotFound, {L"%INDEX%"}},
        {VX5LanguageCoreTable, VX5CoreStrings::StringNameWithIndexNotFound, {L"%INDEX%"}},
        {VX5LanguageCoreTable, VX5CoreStrings::StringNotFound, {L"%STRINGNAME%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLCannotIterateEmptyTree, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLChildIsNotCDATA, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLErrorAtChar, {L"%LINE%", L"%COLUMN%", L"%ERROR%", L"%NEAR%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLErrorInFile, {L"%FILE%", L"%ERROR%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLErrorInvalidReference, {L"%REFNAME%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLInvalidChar, {L"%CHAR%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLInvalidCharSequence, {L"%SEQUENCE%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLSecondTagFoundAfterRoot, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLTagMismatch, {L"%END%", L"%START%"}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLTooManyChildrenForCDATA, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLUnexpectedBOM, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLUnexpectedEOSCDATA, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLUnexpectedEOSComment, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLUnexpectedEOSDoctype, {}},
        {VX5LanguageXMLTable, VX5XMLStrings::XMLUnexpectedEOSPI, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::ConsoleEchoCommand, {L"%COMMAND%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::ConsoleExceptionErrorParsing, {L"%EXCEPTION%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::ConsoleWelcomeMessage, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::EnumNotFoundNum, {L"%NUM%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::EnumNotFoundString, {L"%NAME%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::ErrorSpriteGroupCache, {L"%NAME%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputAxisFormat, {L"%SIGN%", L"%AXIS%", L"%DEVICE%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputAxisJoiner, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputAxisNegative, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputAxisPositive, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputAxisUnknown, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputBindingFormat, {L"%BODY%", L"%HOLD%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputBindingHold, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputBindingJoiner, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputBindingUnbound, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputBodyJoiner, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonDoubleClick, {}},
        {VX5LanguageEngineTable,
         VX5EngineStrings::InputButtonFormat,
         {L"%DOUBLE%", L"%BUTTON%", L"%HATDIRECTION%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonHatDown, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonHatLeft, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonHatRight, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonHatUp, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonJoiner, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputButtonUnknown, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputDeviceController, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputDeviceKeyboard, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputDeviceMouse, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InputCharCallbackExists, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::InvalidAxisID, {L"%NUM%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::ScriptDebugOff, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::ScriptDebugOn, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::ScriptDialogExceptionCouldNotCreate, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::ScriptExceptionCouldNotOpen, {L"%FILE%"}},
        {VX5LanguageEngineTable,
         VX5EngineStrings::ScriptExceptionErrorOnLine,
         {L"%LINE%", L"%NAME%", L"%EXCEPTION%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::ScriptExceptionGameNotInitialized, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::ScriptExceptionUnknownCommand, {L"%COMMAND%"}},
        {VX5LanguageEngineTable, VX5EngineStrings::UnexpectedEndOfParams, {}},
        {VX5LanguageEngineTable, VX5EngineStrings::UnknownException, {}},
    };
    for (const CitedText& c : cited)
    {
        const VX5Language& table = VX5Language::FindTable(c.table);
        // Adds the entry's name to the failure messages, which would otherwise not tell which of
        // the many texts was wrong.
        SCOPED_TRACE(table.GetName(c.index));
        // Ends the whole test at the first entry without a text, so later entries are not looked
        // at until that one is mended.
        ASSERT_TRUE(table.GetString(c.index).HasText());
        const std::wstring text = Text(c.table, c.index);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(c.placeholders, PlaceholdersOf(text));
    }
}

// The paused notice and the tips name their keys through these texts; without them a key shows as nothing.
TEST_F(VX5SampleLanguageFiles, InputTextsShouldDescribeTheSampleBindingsOfAKey)
{
    VX5InputManager input{nullptr};
    input.LoadSettings(VX5XMLTree("<c><binding name='Pause'><button><device>keyboard</device><vkey>VK_P</vkey>"
                                  "</button></binding><binding name='Pause'><button><device>keyboard</device>"
                                  "<vkey>VK_SPACE</vkey></button><sustain>50</sustain></binding></c>",
                                  false));
    // Built by hand to equal the button that the document's VK_P gives: the keyboard device, the
    // code 'P' (80) and the mark that the code is a virtual key. If one of these differed, the
    // text would be stored under a button that the binding does not have.
    VX5InputButton p;
    p.device = VX5InputKeyboardId();
    p.code = 'P';
    p.codeIsVirtualKey = 1;
    input.SetButtonText(p, L"P");
    // The number picks among the bindings of the same name, from 0 in document order, so 0 is the
    // P key with the text set above.
    EXPECT_EQ(L"P", input.DescribeBinding("Pause", 0, false));
    // VK_SPACE was given no text, so the language file's words for an unknown button appear. Its
    // sustain of 50 brings in the hold text, which the first binding, with no sustain, does not
    // get.
    EXPECT_EQ(L"unnamed button (hold)", input.DescribeBinding("Pause", 1, false));
    // There are two bindings, so 2 is one past the last. This gives the unbound text and not an
    // error.
    EXPECT_EQ(L"(not bound)", input.DescribeBinding("Pause", 2, false));
}

TEST_F(VX5SampleLanguageFiles, MessageBoxButtonsShouldHoldTheFiveLinks)
{
    const std::wstring markup = Text(VX5LanguageEngineTable, VX5EngineStrings::MessageBoxButtons);
    // The quotes are part of what is searched for, so that a short id such as no is not found
    // inside some other word of the markup.
    for (const wchar_t* id : {L"\"yes\"", L"\"no\"", L"\"ok\"", L"\"cancel\"", L"\"next\""})
        EXPECT_NE(std::wstring::npos, markup.find(id)) << id;
}

TEST_F(VX5SampleLanguageFiles, GameStringsShouldBeFoundByNameAndByCode)
{
    const VX5Language& game = VX5Language::FindTable(VX5LanguageGameTable);
    // The same string is reached in two ways: by its full name in one look-up, and by the pair of
    // indices of its two parts. The parts are cast down because a code holds 16-bit numbers.
    const uint32_t byName = game.FindIndex("Strings::GenericError");
    const uint32_t byCode = game.FindIndexByCode(static_cast<uint16_t>(game.FindIndex("Strings")),
                                                 static_cast<uint16_t>(game.FindIndex("GenericError")));
    EXPECT_EQ(byName, byCode);
    EXPECT_EQ(std::vector<std::wstring>{L"%ERROR%"}, PlaceholdersOf(VX5WideFromUTF8(game.GetString(byName))));
    EXPECT_EQ((std::vector<std::wstring>{L"%PIXMODEL%", L"%VERTMODEL%"}),
              PlaceholdersOf(VX5WideFromUTF8(game.GetStringByName("ErrorInsufficientShaders"))));
    // The second language block of the file changes nothing for "en".
    EXPECT_EQ(std::wstring::npos, VX5WideFromUTF8(game.GetStringByName("MenuOptionsHeader")).find(L"Agordoj"));
    EXPECT_EQ(L"High", VX5WideFromUTF8(game.GetStringByName("MenuOptionsDetailHigh")));
    // Picks the names that must have a text: compounds, names starting with MenuOptions, and
    // ErrorInsufficientShaders. Calling rfind with position 0 can match at the start and nowhere
    // else, which makes it a test of the prefix. Names such as Strings or GenericError are left
    // out, as they serve as parts of compounds.
    for (const char* name : VX5GameStrings::Names)
    {
        const std::string_view n(name);
        // The compound names carry the texts; their parts are only names.
        if (n.find("::") != std::string_view::npos || n.rfind("MenuOptions", 0) == 0 ||
            n == "ErrorInsufficientShaders")
        {
            EXPECT_TRUE(game.GetStringByName(name).HasText()) << name;
        }
    }
}

TEST_F(VX5SampleLanguageFiles, AllTablesShouldFindAStringOfAnyTable)
{
    // The name is in the XML table, and the search is not told so; it has to return what a direct
    // look-up in that table gives.
    EXPECT_EQ(Text(VX5LanguageXMLTable, VX5XMLStrings::XMLTagMismatch),
              VX5WideFromUTF8(VX5Language::GetStringFromAllTables("XMLTagMismatch")));
}

TEST_F(VX5SampleLanguageFiles, LookUpErrorsShouldUseTheCoreTexts)
{
    const uint32_t id = VX5LanguageId("TST3");
    // A further table into which nothing is loaded, so index 12 has no string there. The message
    // cannot take its wording from this table either; it comes from the core table, with 12 in
    // place of the text's %INDEX%.
    ScopedLanguageTables extra({id});
    try
    {
        VX5Language::FindTable(id).GetString(12);
        FAIL() << "no exception";
    }
    catch (const VX5LanguageException& e)
    {
        EXPECT_STREQ("The string table has no string with index 12.", e.what());
    }
}

TEST_F(VX5SampleLanguageFiles, LoadingTheFilesAgainShouldReportTheFileByTheTablesText)
{
    // The folder set in SetUp no longer applies, and the path below is relative to the sample
    // game.
    ScopedCurrentFolder folder(SampleGameDir());
    try
    {
        // SetUp has already loaded this file into the core table. Loading it a second time must
        // throw, and the message quotes the path as it was passed in.
        VX5Language::FindTable(VX5LanguageCoreTable)
            .LoadLanguageFile("Resources/Entities/vx5corestrings.str", "en");
        FAIL() << "no exception";
    }
    catch (const VX5LanguageException& e)
    {
        EXPECT_STREQ("The language file 'Resources/Entities/vx5corestrings.str' has already been loaded into "
                     "this table.",
                     e.what());
    }
}
