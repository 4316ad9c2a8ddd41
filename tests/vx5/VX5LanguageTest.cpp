// Tests of VX5Language: the language-file format, name registration, the look-ups and their errors.
#include "vx5/VX5Language.h"

#include "platform/PlatformDebugOutput.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5LanguageNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The message of the VX5LanguageException that call raises.
template <class Call> std::string LanguageErrorOf(Call&& call)
{
    // Only VX5LanguageException is caught here. Any other exception passes through to GoogleTest,
    // so a wrong exception type fails the test instead of being read as a message.
    try
    {
        call();
    }
    catch (const VX5LanguageException& e)
    {
        return e.what();
    }
    // ADD_FAILURE records the failure and carries on, which a function returning a string needs.
    // The empty string returned afterwards therefore cannot pass for an exception with an empty
    // message, since the test has already failed.
    ADD_FAILURE() << "no VX5LanguageException";
    return std::string();
}

std::wstring TextOf(const VX5Language& table, const std::string& name)
{
    // The stored bytes are decoded here, so malformed UTF-8 raises in this call and not in the
    // earlier load. An unknown name raises from GetStringByName.
    return VX5WideFromUTF8(table.GetStringByName(name));
}

// Captures the debugger output for the scope.
class DebugCapture
{
public:
    // The installed sink captures this, so the object must stay at its address and alive until the
    // destructor puts the earlier sink back. Scopes must nest, the last one created ending first.
    DebugCapture()
    {
        m_previous = PlatformSetDebugSink([this](const std::string& text) { m_text += text; });
    }
    ~DebugCapture() { PlatformSetDebugSink(m_previous); }
    const std::string& Text() const { return m_text; }

private:
    // Still alive when the destructor body restores the earlier sink, because members are
    // destroyed only after that body has run.
    std::string m_text;
    PlatformDebugSink m_previous;
};

// The last text holds %STRINGNAME% twice, so that a replacement stopping after the first
// occurrence shows up: for Horse the message must read "no name Horse (Horse)".
const std::string Core = "%%LANGUAGE=en\n"
                         "%%NAME=StringIndexNotFound\n%%STRING=no index %INDEX% here\n"
                         "%%NAME=StringNameWithIndexNotFound\n%%STRING=nameless %INDEX%\n"
                         "%%NAME=StringNotFound\n%%STRING=no name %STRINGNAME% (%STRINGNAME%)\n";

// Fills the core table with the three error texts under their compiled indices.
void LoadCoreTexts()
{
    // Names are registered before the texts are loaded. A loaded name that already exists keeps
    // its index, while an unregistered one would be appended in file order. The shared core table
    // must not have loaded a file called "core" before, as a second load under one name raises.
    VX5Language& core = VX5Language::FindTable(VX5LanguageCoreTable);
    core.RegisterNames(VX5CoreStrings::Names, VX5MakeNameCodes(VX5CoreStrings::Names));
    core.LoadLanguageContent("core", Core, "en");
}


// One language file and the text (or absence) that one name gets from it when loaded for "en".
struct LanguageFileCase
{
    const char* label;
    std::string content;
    // Looked up exactly as written, so it can carry a carriage return, as "A\r" does in one case.
    std::string name;
    std::optional<std::wstring> text; // none: the name is not registered
};

// An empty text and no text differ: L"" means that the name is registered and reads as empty,
// while std::nullopt means that TryFindIndex must fail.
class VX5LanguageFile : public testing::TestWithParam<LanguageFileCase>
{
};

TEST_P(VX5LanguageFile, ShouldGiveTheNameItsText)
{
    const LanguageFileCase& c = GetParam();
    VX5Language table;
    table.LoadLanguageContent("case.str", c.content, "en");
    uint32_t index = 0;
    // An assertion and not an expectation, because TextOf would raise for a name that is missing
    // although a text is expected.
    ASSERT_EQ(c.text.has_value(), table.TryFindIndex(c.name, index));
    if (c.text)
    {
        EXPECT_EQ(*c.text, TextOf(table, c.name));
    }
}

// A line splits at its first equals sign, so "%%STRING=a=b" gives "a=b". A here document joins its
// lines with line feeds and leaves out the one before the terminator: "one", "two", "END" gives
// "one\ntwo". Only a line feed ends a line, so a carriage return stays in the value:
// "%%LANGUAGE=en\r" is not "en", and its strings are skipped while the name "A\r" is still
// registered. Each label becomes part of a test name and must be unique, with only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5LanguageFile,
    testing::Values(
        LanguageFileCase{"OneLineValue", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=hello world\n", "A",
                         L"hello world"},
        LanguageFileCase{"ValueKeepsLaterEqualsSigns", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=a=b\n", "A",
                         L"a=b"},
        LanguageFileCase{"EmptyValue", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=\n", "A", L""},
        LanguageFileCase{"HereDocumentOfTwoLines", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<END\none\ntwo\nEND\n",
                         "A", L"one\ntwo"},
        LanguageFileCase{"HereDocumentKeepsEmptyLinesInside",
                         "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<T\nx\n\ny\nT\n", "A", L"x\n\ny"},
        LanguageFileCase{"HereDocumentEndsOnlyAtTheExactTerminator",
                         "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<END\nEND \n END\nEND\n", "A", L"END \n END"},
        LanguageFileCase{"HereDocumentWithNothingInside", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<END\nEND\n",
                         "A", L""},
        LanguageFileCase{"TwoAngleBracketsAloneAreAOneLineValue", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<\n",
                         "A", L"<<"},
        LanguageFileCase{"HereDocumentInCarriageReturnFile",
                         "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<END\r\none\r\nEND\r\n", "A", L"one\r"},
        LanguageFileCase{"CarriageReturnBelongsToTheValue", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=x\r\n", "A",
                         L"x\r"},
        LanguageFileCase{"CarriageReturnAfterLanguageSelectsNoStrings",
                         "%%LANGUAGE=en\r\n%%NAME=A\r\n%%STRING=x\r\n", "A\r", L""},
        LanguageFileCase{"OtherLanguageIsSkipped", "%%LANGUAGE=de\n%%NAME=A\n%%STRING=x\n", "A", L""},
        LanguageFileCase{"NameStaysSetAcrossAnotherLanguage",
                         "%%NAME=A\n%%LANGUAGE=de\n%%STRING=x\n%%LANGUAGE=en\n%%STRING=y\n", "A", L"y"},
        LanguageFileCase{"LaterLanguageBlockDoesNotReplaceText",
                         "%%LANGUAGE=en\n%%NAME=A\n%%STRING=y\n%%LANGUAGE=de\n%%NAME=A\n%%STRING=x\n", "A",
                         L"y"},
        LanguageFileCase{"LastLineWithoutLineFeed", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=tail", "A", L"tail"},
        LanguageFileCase{"TerminatorAtTheEndWithoutLineFeed", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<E\nx\nE",
                         "A", L"x"},
        LanguageFileCase{"UnterminatedHereDocumentTakesTheRest",
                         "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<E\nx\ny\n", "A", L"x\ny"},
        LanguageFileCase{"LinesWithoutEqualsSignAreNotes",
                         "a note\n%%LANGUAGE=en\nanother note\n%%NAME=A\n%%STRING=v\n", "A", L"v"},
        LanguageFileCase{"KeysAreNotTrimmed", "%%LANGUAGE=en\n%%NAME =A\n%%STRING=v\n", "A", std::nullopt},
        LanguageFileCase{"CategoryLinesChangeNothing", "%%LANGUAGE=en\n%%CATEGORY=C\n%%NAME=A\n%%STRING=v\n",
                         "C", std::nullopt},
        LanguageFileCase{"StringWithoutNameIsDropped", "%%LANGUAGE=en\n%%STRING=v\n", "", std::nullopt},
        LanguageFileCase{"NameIsUsedUpByItsString", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=v\n%%STRING=w\n", "A",
                         L"v"},
        LanguageFileCase{"TextIsDecodedFromUTF8",
                         "%%LANGUAGE=en\n%%NAME=A\n%%STRING=caf\xC3\xA9 \xE2\x82\xAC\n", "A",
                         L"caf\u00E9 \u20AC"},
        LanguageFileCase{"TrailingNameIsRegisteredWithoutText", "%%LANGUAGE=en\n%%NAME=A\n", "A", L""}),
    [](const testing::TestParamInfo<LanguageFileCase>& info) { return std::string(info.param.label); });

TEST(VX5Language, ShouldRegisterEveryLevelOfACompoundName)
{
    // Loading A::B::C registers the missing outer levels first, which gives A index 1, A::B index
    // 2 and the full name index 3. Only the full name receives the text; the outer levels exist
    // without one.
    VX5Language table;
    table.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=A::B::C\n%%STRING=deep\n", "en");
    // Asserted, since GetString(3) further down raises if fewer names were registered.
    ASSERT_EQ(3u, table.GetCount());
    EXPECT_EQ(1u, table.FindIndex("A"));
    EXPECT_EQ(2u, table.FindIndex("A::B"));
    EXPECT_EQ(3u, table.FindIndex("A::B::C"));
    EXPECT_FALSE(table.GetString(1).HasText());
    EXPECT_FALSE(table.GetString(2).HasText());
    EXPECT_EQ(L"deep", VX5WideFromUTF8(table.GetString(3)));
    EXPECT_EQ("A::B", table.GetName(2));
}

TEST(VX5Language, SecondDefinitionShouldWinAndBeReported)
{
    // The capture must be in place before the load, because the repeated definition is reported
    // while the content is being read.
    DebugCapture debug;
    VX5Language table;
    table.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=one\n%%NAME=A\n%%STRING=two\n", "en");
    EXPECT_EQ(L"two", TextOf(table, "A"));
    // The repeat reuses the entry of A, so the count stays at 1 although the file has two
    // definitions.
    EXPECT_EQ(1u, table.GetCount());
    EXPECT_EQ("Test\n", debug.Text());
}

TEST(VX5Language, DefinitionInALaterFileShouldReplaceTheText)
{
    DebugCapture debug;
    VX5Language table;
    table.LoadLanguageContent("first", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=one\n", "en");
    table.LoadLanguageContent("second", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=two\n%%NAME=B\n%%STRING=b\n",
                              "en");
    EXPECT_EQ(L"two", TextOf(table, "A"));
    // A keeps index 1 when its text is replaced, so B is the second name and gets 2.
    EXPECT_EQ(2u, table.FindIndex("B"));
}

TEST(VX5Language, CategoryDefinedLaterShouldKeepItsIndexAndGetItsText)
{
    // A is registered as the outer level of A::B and takes index 1 before its own definition is
    // reached. That definition fills the existing entry and does not append a new one.
    VX5Language table;
    table.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=A::B\n%%STRING=ab\n%%NAME=A\n%%STRING=a\n", "en");
    EXPECT_EQ(1u, table.FindIndex("A"));
    EXPECT_EQ(L"a", TextOf(table, "A"));
}

TEST(VX5Language, ShouldKeepCompiledIndicesAndAppendNewNames)
{
    const char* const names[] = {"Cat", "Member", "Cat::Member"};
    // Indices count from 1 in list order. The code {1, 2, 3} says that Cat (1) and Member (2)
    // together name Cat::Member (3).
    const VX5LanguageCode codes[] = {{1, 2, 3}};
    VX5Language table;
    table.RegisterNames(names, codes);
    // Cat::Member is already known, so its text lands under index 3. New is not, so it goes behind
    // the three compiled names and gets 4.
    table.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=Cat::Member\n%%STRING=cm\n%%NAME=New\n%%STRING=n\n",
                              "en");
    EXPECT_EQ(4u, table.GetCount());
    EXPECT_EQ(3u, table.FindIndexByCode(1, 2));
    EXPECT_EQ(L"cm", VX5WideFromUTF8(table.GetString(table.FindIndexByCode(1, 2))));
    EXPECT_EQ(4u, table.FindIndex("New"));
    EXPECT_EQ("Member", table.GetName(2));
    EXPECT_FALSE(table.GetString(2).HasText());
}

TEST(VX5Language, ShouldRefuseAFaultyCompiledListAndKeepTheTable)
{
    VX5Language table;
    const char* const good[] = {"A"};
    table.RegisterNames(good, {});
    const char* const repeated[] = {"B", "B"};
    const char* const empty[] = {"C", ""};
    // The second number refers to index 2, but the list passed with it has a single name.
    const VX5LanguageCode outside[] = {{1, 2, 1}};
    EXPECT_THROW(table.RegisterNames(repeated, {}), VX5LanguageException);
    EXPECT_THROW(table.RegisterNames(empty, {}), VX5LanguageException);
    EXPECT_THROW(table.RegisterNames(good, outside), VX5LanguageException);
    // B and C are acceptable names and stand first in their lists, yet neither is left in the
    // table: a refused list adds nothing, not even the names before the faulty one.
    EXPECT_EQ(1u, table.GetCount());
    EXPECT_EQ(1u, table.FindIndex("A"));
}

TEST(VX5Language, SecondLoadOfAFileShouldRaiseAndChangeNothing)
{
    ScopedLanguageTables tables;
    VX5Language table;
    table.LoadLanguageContent("f.str", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=a\n", "en");
    // A file is recognised by the name it is loaded under, not by its content. The second load
    // carries different content and is refused all the same, so B never reaches the table.
    EXPECT_EQ("Language file named 'f.str' was loaded twice!",
              LanguageErrorOf(
                  [&]
                  { table.LoadLanguageContent("f.str", "%%LANGUAGE=en\n%%NAME=B\n%%STRING=b\n", "en"); }));
    EXPECT_EQ(1u, table.GetCount());
    EXPECT_EQ(L"a", TextOf(table, "A"));
}

TEST(VX5Language, SecondLoadShouldUseTheTablesOwnMessage)
{
    VX5Language table;
    // The message text is looked up in the table that refuses the load, so a file can supply the
    // wording for its own table. %FILENAME% is replaced at both places.
    table.LoadLanguageContent(
        "f.str",
        "%%LANGUAGE=en\n%%NAME=VX5Strings::LanguageLoadedTwice\n%%STRING=again: %FILENAME%, %FILENAME%\n",
        "en");
    EXPECT_EQ("again: f.str, f.str", LanguageErrorOf([&] { table.LoadLanguageContent("f.str", "", "en"); }));
    // Both ways of loading share one record of names: a name first used by LoadLanguageContent is
    // refused here as well. The duplicate message, and not the open failure, shows that the name
    // is checked before the file is opened.
    EXPECT_EQ("again: f.str, f.str", LanguageErrorOf([&] { table.LoadLanguageFile("f.str", "en"); }));
}

TEST(VX5Language, ShouldLoadAFileFromDisk)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "vx5_language_test.str";
    {
        // Binary mode keeps the line feeds as they are. In text mode Windows would write a
        // carriage return before each, and the value would then contain it. The inner scope closes
        // the stream, so all bytes are written before the load.
        std::ofstream out(path, std::ios::binary);
        out << "%%LANGUAGE=en\n%%NAME=A\n%%STRING=<<END\nfrom\ndisk\nEND\n";
    }
    VX5Language table;
    table.LoadLanguageFile(path.string(), "en");
    std::filesystem::remove(path);
    EXPECT_EQ(L"from\ndisk", TextOf(table, "A"));
}

TEST(VX5Language, ShouldFindAFileNamedInAnotherLetterCaseOrWithBackslashes)
{
    // Declared before the current-folder scope and therefore destroyed after it, so the folder
    // outlasts the scope that works inside it.
    const TempFolder folder;
    folder.Write("Resources/Entities/Language.STR", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=found\n");
    const ScopedCurrentFolder current(folder.Path());
    VX5Language table;
    table.LoadLanguageFile("Resources/Entities/language.str", "en");
    EXPECT_EQ(L"found", TextOf(table, "A"));
    VX5Language other;
    // Differs from the file on disk in the case of the folder names and the file name, and in its
    // separators. A separate table is used so that this load does not depend on what the first one
    // recorded.
    other.LoadLanguageFile("resources\\entities\\LANGUAGE.str", "en");
    EXPECT_EQ(L"found", TextOf(other, "A"));
    // Known by the name it was asked for.
    EXPECT_EQ("Language file named 'Resources/Entities/language.str' was loaded twice!",
              LanguageErrorOf([&] { table.LoadLanguageFile("Resources/Entities/language.str", "en"); }));
}

TEST(VX5Language, MissingFileShouldRaiseAndLeaveTheTableUnchanged)
{
    VX5Language table;
    EXPECT_EQ("Could not open language file 'no/such/file.str'.",
              LanguageErrorOf([&] { table.LoadLanguageFile("no/such/file.str", "en"); }));
    EXPECT_EQ(0u, table.GetCount());
    // Not remembered as loaded: a later attempt reports the open failure again.
    EXPECT_EQ("Could not open language file 'no/such/file.str'.",
              LanguageErrorOf([&] { table.LoadLanguageFile("no/such/file.str", "en"); }));
}

TEST(VX5Language, BadUTF8ShouldRaiseAtTheRequestNotAtLoading)
{
    VX5Language table;
    // 0x80 is a continuation byte without a lead byte, and 0xC3 announces a second byte that never
    // comes. Loading stores both texts unchecked, so a damaged entry does not stop the rest of its
    // file from loading.
    EXPECT_NO_THROW(table.LoadLanguageContent(
        "f", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=x\x80y\n%%NAME=B\n%%STRING=\xC3\n", "en"));
    EXPECT_THROW(TextOf(table, "A"), VX5UnicodeException);
    // A sequence cut by the end of its entry fails instead of reading the line feed after it.
    EXPECT_THROW(TextOf(table, "B"), VX5UnicodeException);
}

TEST(VX5Language, EntryShouldWriteItsDecodedTextToAWideStream)
{
    VX5Language table;
    // The escape \xA9 ends at the t only because t is no hexadecimal digit. A letter from a to f
    // in its place would be taken into the escape.
    table.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=\xC3\xA9t\xC3\xA9\n", "en");
    std::wostringstream out;
    out << table.GetStringByName("A") << table.GetString(table.FindIndex("A"));
    EXPECT_EQ(L"\u00E9t\u00E9\u00E9t\u00E9", out.str());
    std::wstring text = L"old";
    // A default-constructed entry has no text, and converting it must overwrite the old content
    // and not append to it.
    VX5UTF8String().ToWString(text);
    EXPECT_EQ(L"", text);
}

TEST(VX5Language, EmptyNameShouldBeIndexZero)
{
    ScopedLanguageTables tables;
    VX5Language table;
    // Starts at a value other than 0 so that the check below proves that the failed look-up writes
    // 0 to its output.
    uint32_t index = 7;
    // The empty name is the one unregistered name that FindIndex answers with 0. Others, such as
    // Horse in the look-up cases, raise.
    EXPECT_EQ(0u, table.FindIndex(""));
    EXPECT_FALSE(table.TryFindIndex("", index));
    EXPECT_EQ(0u, index);
    EXPECT_EQ("", table.GetName(0));
    VX5UTF8String entry(nullptr, nullptr, nullptr);
    // Index 0 stands for no string. The Try functions report it by returning false, whereas
    // GetString(0) raises.
    EXPECT_FALSE(table.TryGetString(0, entry));
    EXPECT_FALSE(table.TryFindString("", entry));
}

TEST(VX5Language, TableIdsShouldPackTheirCharactersLastInTheLowestByte)
{
    // Each character shifts the earlier ones up by eight bits: R is 0x52 and M is 0x4D, which
    // gives 0x524D. Longer ids therefore compare greater than shorter ones.
    EXPECT_EQ(0x524Du, VX5LanguageId("RM"));
    EXPECT_EQ(0x565835u, VX5LanguageId("VX5"));
    EXPECT_EQ(0x56583543u, VX5LanguageId("VX5C"));
    // The order of the ids is also the search order across all tables, so changing an id can
    // change which table answers for a name that several of them hold.
    EXPECT_LT(VX5LanguageGameTable, VX5LanguageEngineTable);
    EXPECT_LT(VX5LanguageEngineTable, VX5LanguageCoreTable);
    EXPECT_LT(VX5LanguageCoreTable, VX5LanguageXMLTable);
}

TEST(VX5Language, FindTableShouldCreateAnEmptyTableOnceAndKeepIt)
{
    const uint32_t id = VX5LanguageId("TST1");
    ScopedLanguageTables tables({id});
    VX5Language& first = VX5Language::FindTable(id);
    EXPECT_EQ(0u, first.GetCount());
    first.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=A\n%%STRING=a\n", "en");
    // Callers may hold on to the reference: a later FindTable returns the same object with its
    // loaded content, not a fresh table.
    EXPECT_EQ(&first, &VX5Language::FindTable(id));
    EXPECT_EQ(1u, VX5Language::FindTable(id).GetCount());
}

TEST(VX5Language, AllTablesShouldBeSearchedInIdOrder)
{
    ScopedLanguageTables tables;
    // The table with the higher id is filled first, so a search in order of creation would find
    // "xml" and fail the test.
    VX5Language::FindTable(VX5LanguageXMLTable)
        .LoadLanguageContent("x", "%%LANGUAGE=en\n%%NAME=Shared\n%%STRING=xml\n", "en");
    VX5Language::FindTable(VX5LanguageEngineTable)
        .LoadLanguageContent("e", "%%LANGUAGE=en\n%%NAME=Shared\n%%STRING=engine\n", "en");
    EXPECT_EQ(L"engine", VX5WideFromUTF8(VX5Language::GetStringFromAllTables("Shared")));
    VX5UTF8String entry;
    EXPECT_TRUE(VX5Language::FindStringInAllTables("Shared", entry));
    EXPECT_EQ(L"engine", VX5WideFromUTF8(entry));
    EXPECT_FALSE(VX5Language::FindStringInAllTables("Absent", entry));
    // The entry still held "engine" from the successful search. A failed one must clear it, so
    // that a caller does not go on with the earlier text.
    EXPECT_FALSE(entry.HasText());
}

// A failing look-up and its message without and with the core table's texts.
struct LookupErrorCase
{
    const char* label;
    // Receives the table filled by the fixture. The case that searches all tables ignores it.
    std::function<void(const VX5Language&)> call;
    std::string withoutCore;
    std::string withCore;
};

class VX5LanguageLookupError : public testing::TestWithParam<LookupErrorCase>
{
protected:
    // A table with a compiled list holding two compound names, so that codes can be described.
    static void Fill(VX5Language& table)
    {
        // Both lists are static and so outlast the table in each test. Code {1, 3, 5} joins Cat
        // and Name to Cat::Name, and {2, 4, 6} joins Dog and Tip to Dog::Tip.
        static const char* const names[] = {"Cat", "Dog", "Name", "Tip", "Cat::Name", "Dog::Tip"};
        static const VX5LanguageCode codes[] = {{1, 3, 5}, {2, 4, 6}};
        table.RegisterNames(names, codes);
    }
    // The core table is shared by the whole process, while one test here needs it without texts
    // and the other loads them anew for every case. This member keeps the cases apart.
    ScopedLanguageTables m_tables;
};

TEST_P(VX5LanguageLookupError, ShouldFallBackToLiteralTextWithoutTheCoreTable)
{
    VX5Language table;
    Fill(table);
    EXPECT_EQ(GetParam().withoutCore, LanguageErrorOf([&] { GetParam().call(table); }));
}

TEST_P(VX5LanguageLookupError, ShouldUseTheCoreTableText)
{
    // The texts go into the shared core table, not into the local one that fails. An error in any
    // table can take its wording from there.
    LoadCoreTexts();
    VX5Language table;
    Fill(table);
    EXPECT_EQ(GetParam().withCore, LanguageErrorOf([&] { GetParam().call(table); }));
}

// Index 7 is one past the six names. With core texts, each half of a code is named only if it
// occurs in that position in a registered code. For (1, 4), 1 is a first part and 4 a second part,
// giving "Cat#Tip" although the pair itself is unknown. For (9, 3) only the second half is known,
// giving "9#Name". For (4, 1) both numbers are valid indices, but 4 occurs only as a second part
// and 1 only as a first, so the numbers stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5LanguageLookupError,
    testing::Values(
        LookupErrorCase{"IndexZero", [](const VX5Language& t) { t.GetString(0); },
                        "Could not find string with index '0'.", "no index 0 here"},
        LookupErrorCase{"IndexPastTheEnd", [](const VX5Language& t) { t.GetString(7); },
                        "Could not find string with index '7'.", "no index 7 here"},
        LookupErrorCase{"NameOfIndexPastTheEnd", [](const VX5Language& t) { t.GetName(7); },
                        "No string name found for string with index 7.", "nameless 7"},
        LookupErrorCase{"UnknownName", [](const VX5Language& t) { t.FindIndex("Horse"); },
                        "Could not find the specified string.", "no name Horse (Horse)"},
        LookupErrorCase{"StringOfUnknownName", [](const VX5Language& t) { t.GetStringByName("Horse"); },
                        "Could not find the specified string.", "no name Horse (Horse)"},
        LookupErrorCase{"UnknownNameInAllTables",
                        [](const VX5Language&) { VX5Language::GetStringFromAllTables("Horse"); },
                        "Could not find string named 'Horse'.", "no name Horse (Horse)"},
        LookupErrorCase{"CodeWithKnownParts", [](const VX5Language& t) { t.FindIndexByCode(1, 4); },
                        "No string name found for string with index 1#4.", "nameless Cat#Tip"},
        LookupErrorCase{"CodeWithUnknownParts", [](const VX5Language& t) { t.FindIndexByCode(9, 3); },
                        "No string name found for string with index 9#3.", "nameless 9#Name"},
        LookupErrorCase{"CodeWithNoPartKnown", [](const VX5Language& t) { t.FindIndexByCode(4, 1); },
                        "No string name found for string with index 4#1.", "nameless 4#1"}),
    [](const testing::TestParamInfo<LookupErrorCase>& info) { return std::string(info.param.label); });

TEST(VX5Language, UnloadedTableShouldRaiseForIndexOneWithTheIndexInTheMessage)
{
    const uint32_t id = VX5LanguageId("TST2");
    // The core table is listed as well because the expected message is the built-in one, which
    // appears only while the core table has no entry for this error.
    ScopedLanguageTables tables({VX5LanguageCoreTable, id});
    EXPECT_EQ("Could not find string with index '1'.",
              LanguageErrorOf([&] { VX5Language::FindTable(id).GetString(1); }));
}

TEST(VX5Language, CoreEntryWithoutTextShouldStillReplaceTheFallback)
{
    ScopedLanguageTables tables;
    // Registers the names without loading a file, so the entry for the error exists but has no
    // text. The fallback depends on whether the entry exists, not on whether it has text, and the
    // message comes out empty.
    VX5Language::FindTable(VX5LanguageCoreTable).RegisterNames(VX5CoreStrings::Names, {});
    VX5Language table;
    EXPECT_EQ("", LanguageErrorOf([&] { table.GetString(3); }));
}

TEST(VX5Language, CodesShouldFindCompoundStrings)
{
    const char* const names[] = {"A", "B", "A::B", "B::A"};
    // The order of the two parts matters: (1, 2) leads to A::B at index 3 and (2, 1) to B::A at
    // index 4.
    const VX5LanguageCode codes[] = {{1, 2, 3}, {2, 1, 4}};
    VX5Language table;
    table.RegisterNames(names, codes);
    EXPECT_TRUE(table.HasStringCode(1, 2));
    EXPECT_TRUE(table.HasStringCode(2, 1));
    // HasStringCode answers an unregistered pair with false, where FindIndexByCode raises. It is
    // the way to ask without risking an exception.
    EXPECT_FALSE(table.HasStringCode(1, 1));
    EXPECT_EQ(3u, table.FindIndexByCode(1, 2));
    EXPECT_EQ(4u, table.FindIndexByCode(2, 1));
}

// ---- Categories

struct CategoryCase
{
    const char* name;
    const char* content;
    // Each name's categories, then each category's members, as "a,b" in file order.
    std::vector<std::pair<const char*, const char*>> categoriesOf;
    // An empty string stands for an empty list. Names and categories that the content never
    // mentions may be listed too.
    std::vector<std::pair<const char*, const char*>> membersOf;
};

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    // The comma goes in front of a name only once there is text before it, so one name gives "A",
    // two give "B,A" and an empty list gives an empty string.
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

class VX5LanguageCategories : public testing::TestWithParam<CategoryCase>
{
};

TEST_P(VX5LanguageCategories, ShouldKeepEachNamesCategoriesAndEachCategorysNamesInFileOrder)
{
    ScopedLanguageTables tables;
    VX5Language table;
    table.LoadLanguageContent("f", GetParam().content, "en");
    for (const auto& [name, categories] : GetParam().categoriesOf)
        EXPECT_EQ(categories, Joined(table.GetCategories(name))) << name;
    for (const auto& [category, members] : GetParam().membersOf)
        EXPECT_EQ(members, Joined(table.GetCategoryMembers(category))) << category;
}

// A category line counts only between a name and its string, and only in the selected language,
// because the string uses up the current name. In the first case Roads yields "B,A", which is file
// order and not alphabetical order. Repeating a category for the same name adds it once, even
// across two definitions, and an empty category is ignored. Unknown names and categories give
// empty lists and raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5LanguageCategories,
    testing::Values(
        CategoryCase{"TwoNamesTwoCategories",
                     "%%LANGUAGE=en\n%%NAME=B\n%%CATEGORY=Hills\n%%CATEGORY=Roads\n%%STRING=b\n"
                     "%%NAME=A\n%%CATEGORY=Roads\n%%STRING=a\n",
                     {{"B", "Hills,Roads"}, {"A", "Roads"}},
                     {{"Roads", "B,A"}, {"Hills", "B"}}},
        // A heading with no name current, or after a name's text, files nothing.
        CategoryCase{"HeadingsFileNothing",
                     "%%LANGUAGE=en\n%%CATEGORY=Top\n%%NAME=A\n%%STRING=a\n%%CATEGORY=Late\n%%NAME=B\n%%STRING=b\n",
                     {{"A", ""}, {"B", ""}},
                     {{"Top", ""}, {"Late", ""}}},
        CategoryCase{"OtherLanguageFilesNothing",
                     "%%LANGUAGE=eo\n%%NAME=A\n%%CATEGORY=Roads\n%%STRING=a\n%%LANGUAGE=en\n%%NAME=B\n"
                     "%%CATEGORY=Roads\n%%STRING=b\n",
                     {{"A", ""}, {"B", "Roads"}},
                     {{"Roads", "B"}}},
        CategoryCase{"SameLineTwiceCountsOnce",
                     "%%LANGUAGE=en\n%%NAME=A\n%%CATEGORY=Roads\n%%CATEGORY=Roads\n%%STRING=a\n"
                     "%%NAME=A\n%%CATEGORY=Roads\n%%STRING=again\n%%NAME=C\n%%CATEGORY=\n%%STRING=c\n",
                     {{"A", "Roads"}, {"C", ""}},
                     {{"Roads", "A"}, {"", ""}}},
        CategoryCase{"UnknownNames", "%%LANGUAGE=en\n", {{"Nobody", ""}}, {{"Nothing", ""}}}),
    [](const testing::TestParamInfo<CategoryCase>& info) { return std::string(info.param.name); });

TEST(VX5Language, CategoriesShouldChangeNoLookUp)
{
    ScopedLanguageTables tables;
    VX5Language table;
    table.LoadLanguageContent("f", "%%LANGUAGE=en\n%%NAME=A\n%%CATEGORY=Roads\n%%STRING=a\n", "en");
    // Unlike the outer level of a compound name, a category takes no index, so adding category
    // lines to a file does not shift the strings after them.
    EXPECT_EQ(1u, table.GetCount());
    EXPECT_EQ(1u, table.FindIndex("A"));
    uint32_t index = 0;
    EXPECT_FALSE(table.TryFindIndex("Roads", index)) << "a category is no string of its own";
    // GetBegin and GetEnd bound the stored UTF-8 bytes, which are copied here without decoding.
    EXPECT_EQ("a", std::string(table.GetString(1).GetBegin(), table.GetString(1).GetEnd()));
}
} // namespace
