// Tests of command parameters: positional and named reading, flags, defaults, the writing of
// parameter lines and their reading back, through command classes with option routines.
#include "vx5/types/VX5Serialize.h"

#include "support/ScopedEngineMessages.h"
#include "support/ScopedLanguageTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The fixture installs this text as the message of the end-of-line error. Its wording has to agree
// with EndOfParams below.
const char* const EndOfParamsText = "%%NAME=UnexpectedEndOfParams\n%%STRING=The line ended too early.\n";

// A command with a positional name and three named options with defaults, as a sound command has.
struct SoundCommand
{
    std::wstring sound;
    bool stream = false;
    float volume = 0.0f;
    std::wstring tag;
};

// A command with two positional options bound with defaults, as the pause command has.
struct PauseCommand
{
    bool hold = false;
    // The initial value equals the default that the option routines bind for this member.
    int32_t type = 1;
};

// A command with every kind of positional value, for round trips.
struct EveryKindCommand
{
    std::wstring wide;
    std::string narrow;
    int32_t number = 0;
    uint32_t count = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    bool on = false;
    VX5Vector at;
    VX5Vector3D where;
    std::vector<std::wstring> rest;
};

// T is deduced from the argument, so callers write int32_t{1} or std::wstring() to get the
// serializer of the member's exact type. The result is a temporary, and each caller binds and uses
// it within one statement, while it still exists.
template <class T> VX5Serializer<T> WithDefault(const T& value)
{
    VX5Serializer<T> serializer;
    serializer.SetDefault(value);
    return serializer;
}

// Every value is appended with a space in front, so a line written from empty text starts with a
// space, as in " door".
template <class T> std::wstring Write(T& command)
{
    std::wstring line;
    VX5Serializer<T>().Bind(command)->AppendParam(line);
    return line;
}

// Words left over after the routine has finished are not reported, because the list is dropped
// without a look at its end.
template <class T> void Read(T& command, const std::wstring& line)
{
    SerializerKeyList list(line);
    VX5Serializer<T>().Bind(command)->ReadNextParam(list);
}

// Turns the outcome of an action into text, so that one comparison covers both the type and the
// message of an error. An action that throws nothing gives "(no error)". Exceptions of other types
// pass through and fail the test.
std::wstring ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        // The type name is part of the result, which tells the end-of-line exception apart from a
        // plain VX5Exception with the same message.
        return std::wstring(VX5WidenBytes(e.GetTypeName())) + L": " + e.GetMessage();
    }
    catch (const std::bad_cast& e)
    {
        // A word that does not convert to the wanted type arrives here, as "Bad lexical cast." and
        // without a type name.
        return VX5WidenBytes(e.what());
    }
    return L"(no error)";
}

const std::wstring EndOfParams = L"VX5ExceptionUnexpectedEndOfParams: The line ended too early.";

class VX5CommandParameters : public testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so the message text is set up again
    // every time.
    ScopedEngineMessages m_messages{EndOfParamsText};
};
} // namespace

// The specialization stands outside the unnamed namespace because it must be declared in a
// namespace that encloses the primary template. It also has to come before the first use that
// would instantiate it for SoundCommand.
template <> class VX5BoundSerializer<SoundCommand> : public VX5BoundSerializerBase<SoundCommand>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // The positional sound is read first and takes whatever word is at the cursor. The named
    // options then search the line for their names, so their order in this routine need not match
    // their order in the line.
    void DoReadNextParam(SerializerKeyList& list) override
    {
        VX5Serializer<std::wstring>().Bind(Object().sound)->ReadNextParam(list);
        WithDefault(false).Bind(Object().stream)->ReadNamedParam(L"-stream", list);
        WithDefault(0.0f).Bind(Object().volume)->ReadNamedParam(L"-volume", list);
        WithDefault(std::wstring()).Bind(Object().tag)->ReadNamedParam(L"-tag", list);
    }
    // Named options equal to their defaults write nothing, while the sound is always written. The
    // sound must come first, since DoReadNextParam expects it at the start.
    void DoAppendParam(std::wstring& line) override
    {
        VX5Serializer<std::wstring>().Bind(Object().sound)->AppendParam(line);
        WithDefault(false).Bind(Object().stream)->AppendNamedParam(L"-stream", line);
        WithDefault(0.0f).Bind(Object().volume)->AppendNamedParam(L"-volume", line);
        WithDefault(std::wstring()).Bind(Object().tag)->AppendNamedParam(L"-tag", line);
    }
};

template <> class VX5BoundSerializer<PauseCommand> : public VX5BoundSerializerBase<PauseCommand>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // Both options are positional, so only their order identifies them: a line with one word sets
    // hold and leaves type at its default.
    void DoReadNextParam(SerializerKeyList& list) override
    {
        WithDefault(false).Bind(Object().hold)->ReadNextParam(list);
        WithDefault(int32_t{1}).Bind(Object().type)->ReadNextParam(list);
    }
    void DoAppendParam(std::wstring& line) override
    {
        WithDefault(false).Bind(Object().hold)->AppendParam(line);
        WithDefault(int32_t{1}).Bind(Object().type)->AppendParam(line);
    }
};

template <> class VX5BoundSerializer<EveryKindCommand> : public VX5BoundSerializerBase<EveryKindCommand>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // No value here carries a name, so the order of these reads must match the order in
    // DoAppendParam exactly. Swapping two lines in only one of the routines would put values into
    // the wrong members or fail to convert them.
    void DoReadNextParam(SerializerKeyList& list) override
    {
        VX5Serializer<std::wstring>().Bind(Object().wide)->ReadNextParam(list);
        VX5Serializer<std::string>().Bind(Object().narrow)->ReadNextParam(list);
        VX5Serializer<int32_t>().Bind(Object().number)->ReadNextParam(list);
        VX5Serializer<uint32_t>().Bind(Object().count)->ReadNextParam(list);
        VX5Serializer<float>().Bind(Object().ratio)->ReadNextParam(list);
        VX5Serializer<double>().Bind(Object().precise)->ReadNextParam(list);
        VX5Serializer<bool>().Bind(Object().on)->ReadNextParam(list);
        VX5Serializer<VX5Vector>().Bind(Object().at)->ReadNextParam(list);
        VX5Serializer<VX5Vector3D>().Bind(Object().where)->ReadNextParam(list);
        // The adapter works on the vector itself, so the values read end up in the command. It has
        // to come last because it takes every word up to the end of the line.
        VX5SznContainer rest(Object().rest);
        VX5Serializer<decltype(rest)>().Bind(rest)->ReadNextParam(list);
    }
    void DoAppendParam(std::wstring& line) override
    {
        VX5Serializer<std::wstring>().Bind(Object().wide)->AppendParam(line);
        VX5Serializer<std::string>().Bind(Object().narrow)->AppendParam(line);
        VX5Serializer<int32_t>().Bind(Object().number)->AppendParam(line);
        VX5Serializer<uint32_t>().Bind(Object().count)->AppendParam(line);
        VX5Serializer<float>().Bind(Object().ratio)->AppendParam(line);
        VX5Serializer<double>().Bind(Object().precise)->AppendParam(line);
        VX5Serializer<bool>().Bind(Object().on)->AppendParam(line);
        VX5Serializer<VX5Vector>().Bind(Object().at)->AppendParam(line);
        VX5Serializer<VX5Vector3D>().Bind(Object().where)->AppendParam(line);
        // The adapter is a named variable so that decltype can give the serializer its deduced
        // type.
        VX5SznContainer rest(Object().rest);
        VX5Serializer<decltype(rest)>().Bind(rest)->AppendParam(line);
    }
};

TEST_F(VX5CommandParameters, ShouldReadNamedOptionsInAnyOrderAfterThePositionalOnesReadBefore)
{
    // The three lines hold the same options in different orders and with both kinds of quotes, and
    // all must give the same command.
    for (const wchar_t* line :
         {L"boom -volume 0.5 -stream -tag 'two words'", L"boom -tag 'two words' -stream -volume 0.5",
          L"boom -stream -tag \"two words\" -volume 0.5"})
    {
        SoundCommand command;
        Read(command, line);
        EXPECT_EQ(L"boom", command.sound) << line;
        EXPECT_TRUE(command.stream) << line;
        EXPECT_EQ(0.5f, command.volume) << line;
        EXPECT_EQ(L"two words", command.tag) << line;
    }

    // The members start with values other than their defaults, so the checks prove that reading
    // assigns the default and does not just leave the member alone.
    SoundCommand defaults;
    defaults.volume = 3.0f;
    defaults.stream = true;
    Read(defaults, L"boom");
    EXPECT_FALSE(defaults.stream) << "an absent flag takes its default";
    EXPECT_EQ(0.0f, defaults.volume) << "an absent named option takes its default";

    // The routine reads the name first, so a flag in front is taken as the name.
    SoundCommand early;
    // Sound takes "-stream" and uses it up, so the later search for the flag finds nothing and
    // stream gets its default. The word "boom" stays unread.
    Read(early, L"-stream boom");
    EXPECT_EQ(L"-stream", early.sound);
    EXPECT_FALSE(early.stream);
}

TEST_F(VX5CommandParameters, ShouldWriteOnlyWhatDiffersFromTheNamedDefaultsAndReadItBack)
{
    SoundCommand command;
    command.sound = L"door";
    EXPECT_EQ(L" door", Write(command));

    command.stream = true;
    command.volume = 0.25f;
    // The text holds a space, an apostrophe and double quotes, each of which would split or change
    // the word if written as it stands. The writer puts a backslash before each of them and adds
    // no quotes around the whole.
    command.tag = L"it's \"loud\"";
    const std::wstring line = Write(command);
    EXPECT_EQ(L" door -stream -volume 0.25 -tag it\\'s\\ \\\"loud\\\"", line);
    SoundCommand back;
    Read(back, line);
    EXPECT_EQ(command.sound, back.sound);
    EXPECT_EQ(command.stream, back.stream);
    EXPECT_EQ(command.volume, back.volume);
    EXPECT_EQ(command.tag, back.tag);
}

// Reading a named option takes its two words out of the line wherever they stand. The next
// positional read then gets 5, whether it stood before or after them.
TEST_F(VX5CommandParameters, ShouldReadTheNamedOptionBeforeThePositionalOneOnlyWhenTheRoutineDoes)
{
    // Named first: both orders of the line read the same.
    for (const wchar_t* text : {L"5 -volume 0.5", L"-volume 0.5 5"})
    {
        SerializerKeyList list(text);
        float volume = 0.0f;
        int32_t number = 0;
        WithDefault(0.0f).Bind(volume)->ReadNamedParam(L"-volume", list);
        VX5Serializer<int32_t>().Bind(number)->ReadNextParam(list);
        EXPECT_EQ(0.5f, volume) << text;
        EXPECT_EQ(5, number) << text;
    }
    // Positional first: the second line offers "-volume" as the number.
    SerializerKeyList list(L"-volume 0.5 5");
    int32_t number = 0;
    EXPECT_EQ(L"Bad lexical cast.",
              ErrorOf([&] { VX5Serializer<int32_t>().Bind(number)->ReadNextParam(list); }));
    // A failed conversion must leave the cursor on the word, so that a caller can still read it as
    // something else.
    EXPECT_EQ(L"-volume", list.Current()) << "a failed read consumes nothing";
}

// The first read uses up "-n 1" and the second "-n 2", because words already taken are not matched
// again. The third finds no name left and, having no default, reports the end of the line. The
// cursor stays on "x" throughout.
TEST_F(VX5CommandParameters, ShouldTakeRepeatedNamesInTurn)
{
    SerializerKeyList list(L"-n 1 x -n 2");
    int32_t first = 0;
    int32_t second = 0;
    VX5Serializer<int32_t>().Bind(first)->ReadNamedParam(L"-n", list);
    VX5Serializer<int32_t>().Bind(second)->ReadNamedParam(L"-n", list);
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
    EXPECT_EQ(L"x", list.Current());
    EXPECT_EQ(EndOfParams,
              ErrorOf([&] { VX5Serializer<int32_t>().Bind(first)->ReadNamedParam(L"-n", list); }));
    EXPECT_EQ(L"x", list.Current()) << "the cursor is back where it was";
}

TEST_F(VX5CommandParameters, ShouldRefuseANameWithoutValueEvenWithADefault)
{
    // The default stands in for an absent name only. Here the name is present but the line ends
    // where its value should be, which is an error.
    SerializerKeyList list(L"a -volume");
    float volume = 2.0f;
    EXPECT_EQ(EndOfParams,
              ErrorOf([&] { WithDefault(0.0f).Bind(volume)->ReadNamedParam(L"-volume", list); }));
    // After the rewind the loop visits the words not yet taken. A failed read that had already
    // marked the name would make "-volume" missing from the list.
    list.Rewind();
    std::vector<std::wstring> left;
    while (!list.AtEnd())
    {
        left.push_back(list.Current());
        list.NextUnmarked();
    }
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"-volume"}), left) << "the name stays available";
}

// A flag takes only its own word, so "second" stays a positional value. The two positional reads
// step over the flag, which was taken before.
TEST_F(VX5CommandParameters, ShouldReadFlagsAnywhereAndNeverAsPositionalValues)
{
    SerializerKeyList list(L"first -quit second");
    bool quit = false;
    WithDefault(false).Bind(quit)->ReadNamedParam(L"-quit", list);
    EXPECT_TRUE(quit);
    std::wstring a;
    std::wstring b;
    VX5Serializer<std::wstring>().Bind(a)->ReadNextParam(list);
    VX5Serializer<std::wstring>().Bind(b)->ReadNextParam(list);
    EXPECT_EQ(L"first", a);
    EXPECT_EQ(L"second", b);
    EXPECT_TRUE(list.AtEnd());

    // Absent: the default, or false without one.
    SerializerKeyList none(L"word");
    // The flag starts as true, so a false afterwards must come from the read.
    bool flag = true;
    WithDefault(false).Bind(flag)->ReadNamedParam(L"-quit", none);
    EXPECT_FALSE(flag);
    flag = true;
    VX5Serializer<bool>().Bind(flag)->ReadNamedParam(L"-quit", none);
    EXPECT_FALSE(flag);
    EXPECT_EQ(L"word", none.Current());
}

TEST_F(VX5CommandParameters, ShouldWriteAFlagOnlyWhenTrue)
{
    struct Case
    {
        bool value;
        int defaultValue; // -1: none
        const wchar_t* line;
    };
    // All six combinations of value and default are listed. The line depends on the value alone:
    // true writes the name and false writes nothing, even when the default is true.
    for (const Case& c : {Case{true, -1, L" -f"}, Case{false, -1, L""}, Case{true, 0, L" -f"},
                          Case{false, 0, L""}, Case{true, 1, L" -f"}, Case{false, 1, L""}})
    {
        bool value = c.value;
        VX5Serializer<bool> serializer;
        if (c.defaultValue >= 0)
            serializer.SetDefault(c.defaultValue == 1);
        std::wstring line;
        serializer.Bind(value)->AppendNamedParam(L"-f", line);
        EXPECT_EQ(c.line, line) << c.value << " " << c.defaultValue;
    }
}

TEST_F(VX5CommandParameters, ShouldAlwaysWritePositionalOptionsAndTakeDefaultsAtTheEndOfTheLine)
{
    PauseCommand command;
    EXPECT_EQ(L" false 1", Write(command)) << "values equal to their defaults are written all the same";
    // Both members start different from what the line holds, so a value that was not read would be
    // noticed.
    PauseCommand back{true, 7};
    Read(back, Write(command));
    EXPECT_FALSE(back.hold);
    EXPECT_EQ(1, back.type);

    // Shorter lines read: the missing options take their defaults.
    PauseCommand shorter{false, 7};
    // The word "on" is accepted as true, although the writer uses "true" and "false".
    Read(shorter, L"on");
    EXPECT_TRUE(shorter.hold);
    EXPECT_EQ(1, shorter.type);
    PauseCommand empty{true, 7};
    Read(empty, L"");
    EXPECT_FALSE(empty.hold);
    EXPECT_EQ(1, empty.type);

    // Without a default a missing positional option is an error.
    SoundCommand sound;
    // The sound is bound without a default, so an empty line is an error here, while the same line
    // is fine for PauseCommand.
    EXPECT_EQ(EndOfParams, ErrorOf([&] { Read(sound, L""); }));
}

TEST_F(VX5CommandParameters, ShouldReadBackEveryKindOfValueWritten)
{
    EveryKindCommand command;
    // The text holds the characters that separate, quote or escape words, including a tab and a
    // line break, so that each has to survive writing and reading.
    command.wide = L"two words, \"quoted\" and 'apostrophes' \\ back\\slashes\ttab\nline";
    command.narrow = "caf\xc3\xa9 \\";
    // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit into
    // an int literal.
    command.number = -2147483647 - 1;
    command.count = 4294967295u;
    // One third has no exact binary form, so the written text needs enough digits to read back as
    // the same float. The comparison below allows no tolerance.
    command.ratio = 1.0f / 3.0f;
    command.precise = 0.1;
    command.on = true;
    command.at = VX5Vector(-1.5f, 1e-7f);
    command.where = VX5Vector3D(1.0f, 2.0f, 3.0f);
    // The empty first text must still take up a word, and the single backslash at the end of the
    // line must not be left as an open escape.
    command.rest = {L"", L"last one", L"\\"};
    const std::wstring line = Write(command);
    EXPECT_NE(std::wstring::npos, line.find(L" 4294967295 ")) << "unsigned values are written unsigned";
    // An odd number of backslashes at the end would be read as an unfinished escape, which the
    // tokenizer refuses.
    EXPECT_FALSE(EndsWithOddBackslashes(line));

    EveryKindCommand back;
    Read(back, line);
    EXPECT_EQ(command.wide, back.wide);
    EXPECT_EQ(command.narrow, back.narrow);
    EXPECT_EQ(command.number, back.number);
    EXPECT_EQ(command.count, back.count);
    EXPECT_EQ(command.ratio, back.ratio);
    EXPECT_EQ(command.precise, back.precise);
    EXPECT_EQ(command.on, back.on);
    EXPECT_EQ(command.at, back.at);
    EXPECT_EQ(command.where, back.where);
    EXPECT_EQ(command.rest, back.rest);
}

TEST_F(VX5CommandParameters, ShouldKeepAnEmptyTextInItsPlace)
{
    // If the empty text were written as nothing, "next" would move up into the first place. The
    // variable a starts as "x" so that an empty result can only come from the read.
    std::wstring first;
    std::wstring second = L"next";
    std::wstring line;
    VX5Serializer<std::wstring>().Bind(first)->AppendParam(line);
    VX5Serializer<std::wstring>().Bind(second)->AppendParam(line);
    SerializerKeyList list(line);
    std::wstring a = L"x";
    std::wstring b;
    VX5Serializer<std::wstring>().Bind(a)->ReadNextParam(list);
    VX5Serializer<std::wstring>().Bind(b)->ReadNextParam(list);
    EXPECT_EQ(L"", a);
    EXPECT_EQ(L"next", b);
}

TEST_F(VX5CommandParameters, ShouldReadAndWriteMultiWordValuesWholeOrNotAtAll)
{
    SerializerKeyList list(L"1");
    // A vector needs two words and the line has one. The read must neither change the point nor
    // use up the "1", even though the first coordinate was readable.
    VX5Vector point(5.0f, 6.0f);
    EXPECT_EQ(EndOfParams, ErrorOf([&] { VX5Serializer<VX5Vector>().Bind(point)->ReadNextParam(list); }));
    EXPECT_EQ(VX5Vector(5.0f, 6.0f), point);
    ASSERT_FALSE(list.AtEnd());
    EXPECT_EQ(L"1", list.Current()) << "the first coordinate is available again";

    // The failure comes at the second word here, after the "1" was read, and the cursor must still
    // return to the start of the value.
    SerializerKeyList bad(L"1 x 3");
    VX5Vector3D position;
    EXPECT_EQ(L"Bad lexical cast.",
              ErrorOf([&] { VX5Serializer<VX5Vector3D>().Bind(position)->ReadNextParam(bad); }));
    EXPECT_EQ(L"1", bad.Current());

    // A named value that cannot be written leaves the line as it was.
    enum class Unnamed
    {
        Zero,
    };
    std::wstring line = L" kept";
    std::wstring text = L"v";
    VX5Serializer<std::wstring>().Bind(text)->AppendNamedParam(L"-t", line);
    EXPECT_EQ(L" kept -t v", line);
    Unnamed value = Unnamed::Zero;
    EXPECT_EQ(L"VX5Exception: Could not serialize",
              ErrorOf([&] { VX5Serializer<Unnamed>().Bind(value)->AppendNamedParam(L"-u", line); }));
    EXPECT_EQ(L" kept -t v", line);
}

TEST_F(VX5CommandParameters, ShouldPassTheTokenizersErrorsOn)
{
    SoundCommand command;
    // The line holds a single backslash before the q, doubled here only for the C++ literal. The
    // message repeats the sequence as it stands in the line.
    EXPECT_EQ(L"VX5Exception: Invalid escape sequence \\q found.", ErrorOf([&] { Read(command, L"a\\q"); }));
    EXPECT_EQ(L"VX5Exception: Unclosed quote while parsing parameter 'a b'.",
              ErrorOf([&] { Read(command, L"'a b"); }));
    EXPECT_EQ(L"VX5Exception: Command ends with unfinished escape sequence.",
              ErrorOf([&] { Read(command, L"a \\"); }));
}

TEST(VX5CommandParametersWithoutTexts, ShouldStillEndContainersAndReportTheEndOfTheLine)
{
    // This test does not use the fixture, so the text of EndOfParamsText is not set up and the
    // error carries the message "Unexpected end of parameters." instead.
    const ScopedLanguageTables tables({VX5LanguageEngineTable});
    SerializerKeyList list(L"1 2");
    std::vector<int32_t> numbers;
    VX5SznContainer adapter(numbers);
    // A container ends normally at the end of the line and raises no error, unlike the single
    // integer read after it.
    VX5Serializer<decltype(adapter)>().Bind(adapter)->ReadNextParam(list);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), numbers);
    int32_t more = 0;
    EXPECT_EQ(L"VX5ExceptionUnexpectedEndOfParams: Unexpected end of parameters.",
              ErrorOf([&] { VX5Serializer<int32_t>().Bind(more)->ReadNextParam(list); }));
}
