// Tests of VX5GUIInputEditor: editing sequences, the caret's bounds, validation and the code units it refuses.
#include "vx5/GUI/VX5GUIInputEditor.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One step of an editing sequence: a typed code unit, or a key action.
struct Step
{
    // Type carries a code unit to OnChar. The other kinds call an editor method of their own and
    // ignore the unit.
    enum Kind
    {
        Type,
        Left,
        Right,
        Home,
        End,
        Delete,
        Insert
    };
    Kind kind;
    uint16_t unit = 0;
};

Step Key(Step::Kind kind)
{
    return Step{kind, 0};
}

// Splits the text into UTF-16 code units, one step each, so a character outside the basic plane
// becomes two steps, the way it arrives in typed input.
std::vector<Step> Typed(const std::u16string& units)
{
    std::vector<Step> steps;
    for (char16_t unit : units)
        steps.push_back(Step{Step::Type, static_cast<uint16_t>(unit)});
    return steps;
}

// Chains key presses and typed text into one sequence, so a row of the table can mix both in the
// order they happen.
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct EditCase
{
    const char* name;
    // The start text is set before the pattern, and the caret then stands at its end.
    std::wstring start;
    // An empty pattern means that none is set and any text is allowed.
    std::wstring pattern;
    std::vector<Step> steps;
    std::wstring text;
    // Counts characters of the text and not typed units: a, a surrogate pair and b are four units
    // but leave the caret at 3.
    uint32_t caret;
};

// Backspace is not a kind of its own. It reaches the editor as a code unit through OnChar, while
// Delete has its own method.
void Apply(VX5GUIInputEditor& editor, const Step& step)
{
    switch (step.kind)
    {
    case Step::Type:
        editor.OnChar(step.unit);
        break;
    case Step::Left:
        editor.CaretLeft();
        break;
    case Step::Right:
        editor.CaretRight();
        break;
    case Step::Home:
        editor.CaretHome();
        break;
    case Step::End:
        editor.CaretEnd();
        break;
    case Step::Delete:
        editor.DeleteAtCaret();
        break;
    case Step::Insert:
        editor.ToggleOverwrite();
        break;
    }
}

class VX5GUIInputEditorSequenceTest : public testing::TestWithParam<EditCase>
{
};

TEST_P(VX5GUIInputEditorSequenceTest, ShouldLeaveTheTextAndCaretTheSequenceGives)
{
    const EditCase& edit = GetParam();
    std::wstring text;
    // The editor works on the caller's string in place, so the tests read the result from the
    // string itself. The string has to outlive the editor.
    VX5GUIInputEditor editor(text);
    editor.SetText(edit.start);
    if (!edit.pattern.empty())
        editor.SetPattern(edit.pattern);
    for (const Step& step : edit.steps)
    {
        Apply(editor, step);
        // The caret must lie within the text after each step and not just at the end. The
        // assertion stops at the first step that breaks this, before a later step uses a bad
        // index.
        ASSERT_LE(editor.GetCaret(), text.size());
    }
    EXPECT_EQ(edit.text, text);
    EXPECT_EQ(edit.caret, editor.GetCaret());
}

const uint16_t BS = VX5GUIInputEditor::Backspace;

// A pattern is matched against the whole text as it would become: with [a-z]{0,2}, typing x before
// "ab" would give three letters and is refused, caret included. Literals such as "\xD83D" are
// split before the b, which would otherwise be read as one more hex digit. The names become parts
// of test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, VX5GUIInputEditorSequenceTest,
    testing::Values(
        EditCase{"TypeHomeType", L"", L"", Join({Typed(u"ab"), {Key(Step::Home)}, Typed(u"c")}), L"cab", 1},
        EditCase{"OverwriteAtStart", L"abc", L"", Join({{Key(Step::Insert), Key(Step::Home)}, Typed(u"x")}), L"xbc", 1},
        EditCase{"OverwriteAtEndAppends", L"abc", L"", Join({{Key(Step::Insert)}, Typed(u"x")}), L"abcx", 4},
        EditCase{"BackspaceAtStartChangesNothing", L"abc", L"", {Key(Step::Home), Step{Step::Type, BS}}, L"abc", 0},
        EditCase{"BackspaceRemovesBeforeCaret", L"abc", L"", {Key(Step::Left), Step{Step::Type, BS}}, L"ac", 1},
        EditCase{"DeleteAtEndChangesNothing", L"abc", L"", {Key(Step::Delete)}, L"abc", 3},
        EditCase{"DeleteKeepsCaret", L"abc", L"", {Key(Step::Home), Key(Step::Delete)}, L"bc", 0},
        EditCase{"LeftStopsAtStart", L"ab", L"", {Key(Step::Left), Key(Step::Left), Key(Step::Left)}, L"ab", 0},
        EditCase{"RightStopsAtEnd", L"ab", L"", {Key(Step::Home), Key(Step::Right), Key(Step::Right), Key(Step::Right)}, L"ab", 2},
        EditCase{"MarkupIsPlainText", L"", L"", Typed(u"<b>x</b>"), L"<b>x</b>", 8},
        EditCase{"PatternRefusesDigit", L"", L"[a-z]*", Typed(u"a1b"), L"ab", 2},
        EditCase{"PatternChecksWholeText", L"", L"[A-Za-z0-9][A-Za-z0-9_ -]*", Typed(u" _a b"), L"a b", 3},
        EditCase{"DeletingIsNotValidated", L"ab", L"ab", {Step{Step::Type, BS}}, L"a", 1},
        EditCase{"ControlCharactersRefused", L"", L"", Typed(u"a\tb\r\x1b\x7f\x85"), L"ab", 2},
        EditCase{"SurrogatePairIsOneCharacter", L"", L"", Typed(u"a\U0001F600b"), L"a\U0001F600b", 3},
        EditCase{"BackspaceRemovesWholePair", L"", L"", Join({Typed(u"\U0001F600"), {Step{Step::Type, BS}}}), L"", 0},
        EditCase{"LoneLowSurrogateRefused", L"", L"", Typed(u"a\xDC00"), L"a", 1},
        EditCase{"HighSurrogateWithoutLowDropped", L"", L"", Typed(u"\xD83D" u"b"), L"b", 1},
        EditCase{"ReplacementCharacterRefused", L"", L"", Typed(u"a\xFFFD\xFFFE" u"b"), L"ab", 2},
        EditCase{"TypingAfterPatternRefusalKeepsCaret", L"ab", L"[a-z]{0,2}", Join({{Key(Step::Home)}, Typed(u"x")}), L"ab", 0}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(VX5GUIInputEditor, ShouldPutTheCaretAfterASetText)
{
    std::wstring text = L"old";
    VX5GUIInputEditor editor(text);
    // The caret is moved to the start first, so its place after SetText cannot be a leftover.
    editor.CaretHome();
    editor.SetText(L"hello");
    EXPECT_EQ(L"hello", text);
    EXPECT_EQ(5u, editor.GetCaret());
}

TEST(VX5GUIInputEditor, ShouldKeepTheCaretInsideTheTextWhenTheTextShrinks)
{
    std::wstring text;
    VX5GUIInputEditor editor(text);
    editor.SetText(L"long text");
    editor.SetText(L"ab");
    // A position past the end is clamped to the length, 2 here, so callers need not check it.
    // Delete and Right then have nothing to act on.
    editor.SetCaret(40);
    EXPECT_EQ(2u, editor.GetCaret());
    editor.DeleteAtCaret();
    editor.CaretRight();
    EXPECT_EQ(L"ab", text);
    EXPECT_EQ(2u, editor.GetCaret());
}

TEST(VX5GUIInputEditor, ShouldRefuseAPatternThatDoesNotCompileAndKeepTheOldOne)
{
    std::wstring text;
    VX5GUIInputEditor editor(text);
    editor.SetPattern(L"[0-9]*");
    try
    {
        editor.SetPattern(L"([a-z");
        FAIL() << "the broken pattern was taken";
    }
    catch (const VX5Exception& error)
    {
        // The message quotes the pattern, so whoever wrote it can find the faulty one.
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(L"([a-z"));
    }
    EXPECT_EQ(L"[0-9]*", editor.GetPattern());
    // The earlier pattern must still be in use and not just still be reported: it takes a digit
    // and refuses a letter.
    EXPECT_TRUE(editor.OnChar(u'7'));
    EXPECT_FALSE(editor.OnChar(u'x'));
    EXPECT_EQ(L"7", text);
}

TEST(VX5GUIInputEditor, ShouldStopTypingAtTheLongestText)
{
    std::wstring text;
    VX5GUIInputEditor editor(text);
    // Starts one short of the limit, so the first typed character still fits and the second is the
    // first to be refused.
    editor.SetText(std::wstring(VX5GUIInputEditor::MaxLength - 1, L'a'));
    EXPECT_TRUE(editor.OnChar(u'b'));
    EXPECT_FALSE(editor.OnChar(u'c'));
    EXPECT_EQ(VX5GUIInputEditor::MaxLength, text.size());
    EXPECT_EQ(VX5GUIInputEditor::MaxLength, editor.GetCaret());
    // Overwriting keeps the length and is still taken.
    editor.ToggleOverwrite();
    // The caret has to leave the end, because overwriting there appends and would exceed the
    // limit.
    editor.CaretHome();
    EXPECT_TRUE(editor.OnChar(u'x'));
    EXPECT_EQ(L'x', text.front());
}

TEST(VX5GUIInputEditor, ShouldKeepALongerTextGivenToItButTakeNoTypedCharacter)
{
    std::wstring text;
    VX5GUIInputEditor editor(text);
    const std::wstring pasted(60000, L'p');
    // SetText does not cut a text beyond the limit, so the limit applies to typing alone.
    editor.SetText(pasted);
    EXPECT_FALSE(editor.OnChar(u'q'));
    editor.ToggleOverwrite();
    editor.CaretHome();
    // Overwriting would not lengthen the text, but the result would still be over the limit, so it
    // is refused here although it is allowed at exactly the limit. Backspace is taken, which lets
    // the user shorten the text.
    EXPECT_FALSE(editor.OnChar(u'q'));
    EXPECT_EQ(pasted, text);
    EXPECT_TRUE(editor.OnChar(VX5GUIInputEditor::Backspace));
}

TEST(VX5GUIInputEditor, ShouldCountARevisionOnlyForChanges)
{
    std::wstring text;
    VX5GUIInputEditor editor(text);
    const uint32_t start = editor.GetRevision();
    // These three answer true because the editor handled the key, even though an empty text has
    // nothing to change. A caller that needs to know about changes must compare revisions.
    EXPECT_TRUE(editor.OnChar(VX5GUIInputEditor::Backspace));
    EXPECT_TRUE(editor.CaretLeft());
    EXPECT_TRUE(editor.DeleteAtCaret());
    EXPECT_EQ(start, editor.GetRevision());
    EXPECT_TRUE(editor.OnChar(u'a'));
    EXPECT_NE(start, editor.GetRevision());
}

TEST(VX5GUIInputEditor, ShouldAnswerWhetherItTookEachUnit)
{
    std::wstring text;
    VX5GUIInputEditor editor(text);
    EXPECT_TRUE(editor.OnChar(u'a'));
    EXPECT_FALSE(editor.OnChar(u'\n'));
    // The first half of a pair is taken and held back until the second half completes the
    // character.
    EXPECT_TRUE(editor.OnChar(0xD83D));
    EXPECT_TRUE(editor.OnChar(0xDE00));
    // The pair is already complete, so another low half has nothing to join and is refused.
    EXPECT_FALSE(editor.OnChar(0xDE00));
    EXPECT_FALSE(editor.OnChar(0xFFFD));
}
} // namespace
