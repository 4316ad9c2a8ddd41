// Tests of VX5SavedGame: the header's bytes, texts, files without a header, refused and cut-off
// headers, the game id from the game-definition resource and a PNG thumbnail carried through.
#include "vx5/VX5SavedGame.h"

#include "platform/PlatformImage.h"
#include "platform/PlatformResources.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include "support/UnseekableSource.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// No two bytes of this id are the same, so a swapped byte or a wrongly ordered field shows in the
// comparison.
const VX5GUID kGameId = {0x01234567, 0x89AB, 0xCDEF, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}};

const char* const kNotVersion1 = "Invalid saved game; saved game header is not version 1.";
const char* const kInvalidSize = "Invalid saved game; saved game header is an invalid size.";
const char* const kOffsetNotZero =
    "Invalid saved game; only saved games with a screenshot-offset of zero are supported.";
const char* const kHeaderCut = "Invalid saved game; the file ends inside the saved game header.";
const char* const kThumbnailTooLarge =
    "Invalid saved game; the thumbnail is larger than the rest of the file.";
const char* const kThumbnailCut = "Invalid saved game; the file ends inside the thumbnail.";

// Four fields of 1024 two-byte units follow the 40 fixed bytes: 40 + 2048 = 2088, and so on up to
// 6184 + 2048 = 8232, the header's size.
constexpr size_t kTextOffsets[] = {40, 2088, 4136, 6184};

// Low byte first, as the file stores its numbers. The Put functions overwrite in place, so bytes
// must already reach past the last byte written.
void PutUInt16(std::string& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void PutUInt32(std::string& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutUInt64(std::string& bytes, size_t at, uint64_t value)
{
    for (size_t i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes the units of an ASCII text into a text field.
void PutText(std::string& bytes, size_t at, const std::string& text)
{
    // No closing zero is written: a text ends only because the field was zero before, and a text
    // of 1024 characters fills the field with no zero at all.
    for (size_t i = 0; i < text.size(); ++i)
        PutUInt16(bytes, at + 2 * i, static_cast<uint8_t>(text[i]));
}

// The record that the golden bytes below describe.
VX5SavedGame SampleGame()
{
    VX5SavedGame game;
    game.SetGameId(kGameId);
    game.SetText(1, L"Quendral");
    game.SetText(2, L"Save 1");
    game.SetText(3, L"Normal; 1:02:03");
    game.SetThumbnail({0xAA, 0xBB, 0xCC});
    return game;
}

// The sample record's file: header, then its three thumbnail bytes.
std::string SampleBytes()
{
    const unsigned char start[40] = {
        'R',  'G',  'M',  'H',                          // magic
        0x01, 0x00, 0x00, 0x00,                         // version 1
        0x28, 0x20, 0x00, 0x00,                         // size 8232
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // thumbnail offset 0
        0x03, 0x00, 0x00, 0x00,                         // thumbnail size 3
        0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD, // game id: 32, 16 and 16 bits
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, // game id: eight bytes in order
    };
    // The zero fill supplies the ends of the three texts and the whole fourth one.
    std::string bytes(VX5SavedGame::HeaderSize, '\0');
    std::memcpy(bytes.data(), start, sizeof start);
    PutText(bytes, kTextOffsets[0], "Quendral");
    PutText(bytes, kTextOffsets[1], "Save 1");
    PutText(bytes, kTextOffsets[2], "Normal; 1:02:03");
    return bytes + "\xAA\xBB\xCC";
}

std::string Written(const VX5SavedGame& game)
{
    std::ostringstream out;
    game.Write(out);
    return out.str();
}

void ExpectSameRecord(const VX5SavedGame& actual, const VX5SavedGame& expected)
{
    EXPECT_EQ(actual.GetGameId(), expected.GetGameId());
    EXPECT_EQ(actual.GetThumbnail(), expected.GetThumbnail());
    for (uint32_t n = 1; n <= VX5SavedGame::TextCount; ++n)
        EXPECT_EQ(actual.GetText(n), expected.GetText(n)) << "text " << n;
}

TEST(VX5SavedGameTest, ShouldStartEmpty)
{
    const VX5SavedGame game;
    EXPECT_EQ(game.GetGameId(), VX5GUID{});
    EXPECT_TRUE(game.GetThumbnail().empty());
    for (uint32_t n = 1; n <= VX5SavedGame::TextCount; ++n)
        EXPECT_TRUE(game.GetText(n).empty());
}

TEST(VX5SavedGameTest, ShouldRefuseTextNumbersOutsideOneToFour)
{
    VX5SavedGame game;
    EXPECT_THROW(game.GetText(0), VX5Exception);
    EXPECT_THROW(game.SetText(5, L"x"), VX5Exception);
}

TEST(VX5SavedGameTest, ShouldWriteEveryFieldAtItsOffset)
{
    EXPECT_EQ(Written(SampleGame()), SampleBytes());
}

TEST(VX5SavedGameTest, ShouldWriteExactlyTheHeaderWhenThereIsNoThumbnail)
{
    VX5SavedGame game = SampleGame();
    game.SetThumbnail({});
    const std::string bytes = Written(game);
    ASSERT_EQ(bytes.size(), VX5SavedGame::HeaderSize);
    EXPECT_EQ(bytes.substr(20, 4), std::string(4, '\0'));
}

TEST(VX5SavedGameTest, ShouldWriteCharactersAboveTheBasicPlaneAsSurrogatePairs)
{
    VX5SavedGame game;
    // This needs a wchar_t of 32 bits; with 16 the value 0x1F600 would be cut.
    game.SetText(2, std::wstring{L'a', wchar_t(0x1F600), wchar_t(0x00E9)});
    const std::string bytes = Written(game);
    // 0x1F600 - 0x10000 = 0xF600; its upper ten bits 0x3D give the unit D83D, its lower ten 0x200
    // give DE00, both written low byte first. The explicit length 10 keeps the literal's zero
    // bytes: four units of text and one closing zero.
    EXPECT_EQ(bytes.substr(kTextOffsets[1], 10), std::string("a\0\x3D\xD8\x00\xDE\xE9\0\0\0", 10));
}

TEST(VX5SavedGameTest, ShouldReadTheWrittenRecordAndStopAtTheDocument)
{
    std::stringstream file(Written(SampleGame()) + "<scenario/>");
    VX5SavedGame read;
    ASSERT_TRUE(read.Read(file));
    ExpectSameRecord(read, SampleGame());
    // Takes the rest straight from the stream's buffer: Read must have consumed the 8235 bytes of
    // the record and not one of the document's.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "<scenario/>");
}

TEST(VX5SavedGameTest, ShouldFindTheDocumentRightAfterTheHeaderWhenThereIsNoThumbnail)
{
    VX5SavedGame game = SampleGame();
    game.SetThumbnail({});
    std::stringstream file(Written(game) + "doc");
    VX5SavedGame read;
    // The old thumbnail shows that a header with size 0 empties the field instead of leaving it
    // alone.
    read.SetThumbnail({1, 2});
    ASSERT_TRUE(read.Read(file));
    EXPECT_TRUE(read.GetThumbnail().empty());
    EXPECT_EQ(static_cast<int64_t>(file.tellg()), int64_t{VX5SavedGame::HeaderSize});
}

// Offsets count from where the stream stands, not from its beginning; otherwise the three bytes in
// front would shift the fields.
TEST(VX5SavedGameTest, ShouldReadAHeaderThatDoesNotStartTheStream)
{
    std::stringstream file("xyz" + Written(SampleGame()));
    file.seekg(3);
    VX5SavedGame read;
    ASSERT_TRUE(read.Read(file));
    ExpectSameRecord(read, SampleGame());
}

// The fourth field is the last one, right before the thumbnail, so a reader that looked for a zero
// past the field's end would run into AA BB CC. The limit of 1024 units ends the text instead.
TEST(VX5SavedGameTest, ShouldReadAFieldWithoutAZeroUnitAsAllItsUnits)
{
    std::string bytes = SampleBytes();
    PutText(bytes, kTextOffsets[3], std::string(VX5SavedGame::TextUnits, 'Q'));
    std::istringstream file(bytes);
    VX5SavedGame read;
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read.GetText(4), std::wstring(VX5SavedGame::TextUnits, L'Q'));
    EXPECT_EQ(read.GetText(3), L"Normal; 1:02:03");
}

// The stream cannot tell its length or go back. A file that does begin with the magic needs
// neither, so Read must not fail for lack of them.
TEST(VX5SavedGameTest, ShouldReadAnUnseekableStreamWithAHeader)
{
    UnseekableSource source(SampleBytes() + "doc");
    std::istream file(&source);
    VX5SavedGame read;
    ASSERT_TRUE(read.Read(file));
    ExpectSameRecord(read, SampleGame());
}

// --- Texts kept and cut ---

struct TextCase
{
    const char* name;
    std::wstring text;
    std::wstring readBack;
};

std::wstring Repeat(size_t count, wchar_t c)
{
    return std::wstring(count, c);
}

const wchar_t kSmile = wchar_t(0x1F600);

// A field holds 1024 units, the last of them zero, which leaves 1023 for text. 1021 characters and
// a pair make exactly 1023 and fit. 1022 and a pair make 1024: the cut would fall inside the pair,
// so the whole character is dropped and 1022 remain, as half a pair is no character.
const TextCase kTextCases[] = {
    {"Empty", L"", L""},
    {"LongestKeptWhole", Repeat(1023, L'x'), Repeat(1023, L'x')},
    {"OneUnitTooLong", Repeat(1024, L'x'), Repeat(1023, L'x')},
    {"FarTooLong", Repeat(3000, L'x'), Repeat(1023, L'x')},
    {"PairEndingOnTheLastKeptUnit", Repeat(1021, L'x') + kSmile, Repeat(1021, L'x') + kSmile},
    {"PairAcrossTheCut", Repeat(1022, L'x') + kSmile + L'y', Repeat(1022, L'x')},
    {"PairAfterTheCut", Repeat(1023, L'x') + kSmile, Repeat(1023, L'x')},
};

class VX5SavedGameTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(VX5SavedGameTextTest, ShouldReadBackTheTextItsFieldCanHold)
{
    VX5SavedGame game;
    // Setting all four fields to the same long text exposes an overrun, since it would land in the
    // neighbouring field or make the header longer.
    for (uint32_t n = 1; n <= VX5SavedGame::TextCount; ++n)
        game.SetText(n, GetParam().text);
    const std::string bytes = Written(game);
    ASSERT_EQ(bytes.size(), VX5SavedGame::HeaderSize);
    // Every field ends in at least one zero unit.
    for (const size_t at : kTextOffsets)
        EXPECT_EQ(bytes.substr(at + 2046, 2), std::string(2, '\0'));

    std::istringstream file(bytes);
    VX5SavedGame read;
    ASSERT_TRUE(read.Read(file));
    for (uint32_t n = 1; n <= VX5SavedGame::TextCount; ++n)
        EXPECT_EQ(read.GetText(n), GetParam().readBack) << "text " << n;
}

INSTANTIATE_TEST_SUITE_P(Texts, VX5SavedGameTextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info)
                         { return std::string(info.param.name); });

// --- Files without a header ---

struct NoHeaderCase
{
    const char* name;
    std::string bytes;
};

// The magic is compared byte for byte, case included, and three of its four bytes are not enough.
// The Fast Infoset start contains zero bytes, so its length 6 is given.
const NoHeaderCase kNoHeaderCases[] = {
    {"XMLDocument", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scenario/>\n"},
    {"FastInfosetDocument", std::string("\xE0\x00\x00\x01\x00\x3C", 6)},
    {"Empty", ""},
    {"ShorterThanTheMagic", "RGM"},
    {"MagicInOtherCase", "rgmh" + std::string(VX5SavedGame::HeaderSize, '\0')},
};

class VX5SavedGameNoHeaderTest : public testing::TestWithParam<NoHeaderCase>
{
};

TEST_P(VX5SavedGameNoHeaderTest, ShouldAnswerFalseAndLeaveStreamAndRecordAsTheyWere)
{
    // The two leading bytes tell a return to the starting position apart from a rewind to the
    // beginning of the stream.
    std::stringstream file("ab" + GetParam().bytes);
    file.seekg(2);
    VX5SavedGame game = SampleGame();
    EXPECT_FALSE(game.Read(file));
    ExpectSameRecord(game, SampleGame());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, VX5SavedGameNoHeaderTest, testing::ValuesIn(kNoHeaderCases),
                         [](const testing::TestParamInfo<NoHeaderCase>& info)
                         { return std::string(info.param.name); });

// Having taken the first bytes, Read can only answer false if it can put the stream back. Here it
// can not, and a false would leave the caller with a document that has lost its start, so it
// throws.
TEST(VX5SavedGameTest, ShouldRefuseAFileWithoutHeaderThatItCanNotReturnTo)
{
    UnseekableSource source("<scenario/>");
    std::istream file(&source);
    VX5SavedGame game;
    EXPECT_THROW(game.Read(file), VX5SavedGameException);
}

// --- Headers that are refused ---

struct RefusedCase
{
    const char* name;
    std::string bytes;
    const char* message;
};

// Takes a plain function pointer, to which the capture-free lambdas below convert. It damages one
// field of a good file, so that the other fields cannot be the cause of the refusal.
std::string SampleWith(void (*change)(std::string&))
{
    std::string bytes = SampleBytes();
    change(bytes);
    return bytes;
}

// The numbers after b are byte offsets: 4 version, 8 header size, 12 the 64-bit thumbnail offset,
// 20 thumbnail size. 1 << 40 touches just the upper half of the offset, so a check of 32 bits
// would miss it. A size of 4 with 3 bytes left is the smallest one too large. The file cut in its
// thumbnail gives the same message, as 3 announced bytes meet 1 byte left.
const RefusedCase kRefusedCases[] = {
    {"Version2", SampleWith([](std::string& b) { PutUInt32(b, 4, 2); }), kNotVersion1},
    {"Version0", SampleWith([](std::string& b) { PutUInt32(b, 4, 0); }), kNotVersion1},
    {"SizeOneShort", SampleWith([](std::string& b) { PutUInt32(b, 8, 8231); }), kInvalidSize},
    {"SizeZero", SampleWith([](std::string& b) { PutUInt32(b, 8, 0); }), kInvalidSize},
    {"ThumbnailOffsetOne", SampleWith([](std::string& b) { PutUInt64(b, 12, 1); }), kOffsetNotZero},
    {"ThumbnailOffsetInHighHalf", SampleWith([](std::string& b) { PutUInt64(b, 12, uint64_t{1} << 40); }),
     kOffsetNotZero},
    {"ThumbnailOneByteLargerThanTheRest", SampleWith([](std::string& b) { PutUInt32(b, 20, 4); }),
     kThumbnailTooLarge},
    {"ThumbnailOfLargestSize", SampleWith([](std::string& b) { PutUInt32(b, 20, 0xFFFFFFFF); }),
     kThumbnailTooLarge},
    {"CutAfterTheMagic", SampleBytes().substr(0, 4), kHeaderCut},
    {"CutInsideTheVersion", SampleBytes().substr(0, 6), kHeaderCut},
    {"CutBeforeTheGameId", SampleBytes().substr(0, 24), kHeaderCut},
    {"CutBeforeTheTexts", SampleBytes().substr(0, 40), kHeaderCut},
    {"CutInsideTheThirdText", SampleBytes().substr(0, 4200), kHeaderCut},
    {"CutOneByteShortOfTheHeader", SampleBytes().substr(0, VX5SavedGame::HeaderSize - 1), kHeaderCut},
    {"CutInsideTheThumbnail", SampleBytes().substr(0, VX5SavedGame::HeaderSize + 1), kThumbnailTooLarge},
};

class VX5SavedGameRefusedTest : public testing::TestWithParam<RefusedCase>
{
};

// A file cut in its third text fails after the id and the first text have gone by, yet text 1 must
// still be the old one: Read may change the record only once the whole input is accepted.
TEST_P(VX5SavedGameRefusedTest, ShouldRaiseItsMessageAndLeaveTheRecordUnchanged)
{
    std::istringstream file(GetParam().bytes);
    VX5SavedGame game;
    game.SetText(1, L"kept");
    try
    {
        game.Read(file);
        FAIL() << "no exception";
    }
    catch (const VX5SavedGameException& e)
    {
        EXPECT_STREQ(e.what(), GetParam().message);
        EXPECT_STREQ(e.GetTypeName(), "VX5SavedGameException");
    }
    EXPECT_EQ(game.GetText(1), L"kept");
    EXPECT_EQ(game.GetGameId(), VX5GUID{});
    EXPECT_TRUE(game.GetThumbnail().empty());
}

INSTANTIATE_TEST_SUITE_P(Headers, VX5SavedGameRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info)
                         { return std::string(info.param.name); });

// Magic, version and size take 4 bytes each, so a stop right after the bad size leaves the stream
// at 12.
TEST(VX5SavedGameTest, ShouldStopReadingAtTheFieldThatIsRefused)
{
    std::istringstream file(SampleWith([](std::string& b) { PutUInt32(b, 8, 1); }));
    VX5SavedGame game;
    EXPECT_THROW(game.Read(file), VX5SavedGameException);
    EXPECT_EQ(static_cast<int64_t>(file.tellg()), 12);
}

// With the length unknown, the size 3 cannot be compared with the bytes left; the shortage shows
// when just 2 bytes arrive, and that has a message of its own.
TEST(VX5SavedGameTest, ShouldRefuseAThumbnailCutShortInAStreamOfUnknownLength)
{
    UnseekableSource source(SampleBytes().substr(0, VX5SavedGame::HeaderSize + 2));
    std::istream file(&source);
    VX5SavedGame game;
    try
    {
        game.Read(file);
        FAIL() << "no exception";
    }
    catch (const VX5SavedGameException& e)
    {
        EXPECT_STREQ(e.what(), kThumbnailCut);
    }
    EXPECT_TRUE(game.GetThumbnail().empty());
}

TEST(VX5SavedGameTest, ShouldBeCaughtAsAnEngineException)
{
    std::istringstream file(SampleWith([](std::string& b) { PutUInt32(b, 4, 7); }));
    VX5SavedGame game;
    EXPECT_THROW(game.Read(file), VX5Exception);
}

// --- Game id from the game-definition resource ---

const VX5GUID kUnchanged = {0xFEEDFACE, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

class VX5SavedGameGameIdTest : public testing::Test
{
protected:
    // The overrides do not belong to the fixture object, so they would reach later tests if they
    // stayed. Clearing them gives the next test the program's own resource again.
    void TearDown() override { PlatformClearResourceOverrides(); }

    static void Define(const std::string& xml)
    {
        PlatformOverrideResource(
            "__GDF_XML", "DATA",
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
    }
};

// Runs without an override: the test program itself must carry a __GDF_XML resource with this id.
// The text form comes out in capitals without braces.
TEST_F(VX5SavedGameGameIdTest, ShouldReadTheProgramsOwnGameId)
{
    VX5SavedGame game;
    ASSERT_TRUE(game.ReadGameId());
    std::string text;
    VX5GUIDToString(game.GetGameId(), text);
    EXPECT_EQ(text, "458BC940-DE55-47D3-BE27-D6216A0A6C86");
}

TEST_F(VX5SavedGameGameIdTest, ShouldAnswerFalseWithoutTheResource)
{
    PlatformHideResource("__GDF_XML", "DATA");
    VX5SavedGame game;
    // A known id makes it visible whether a false answer left the record alone.
    game.SetGameId(kUnchanged);
    EXPECT_FALSE(game.ReadGameId());
    EXPECT_EQ(game.GetGameId(), kUnchanged);
}

TEST_F(VX5SavedGameGameIdTest, ShouldRaiseTheReadersErrorForAResourceThatIsNotADocument)
{
    // The attribute is complete but the elements are never closed, and the id must not be taken
    // from a broken document.
    Define("<GameDefinitionFile><GameDefinition gameID=\"458BC940-DE55-47D3-BE27-D6216A0A6C86\">");
    VX5SavedGame game;
    game.SetGameId(kUnchanged);
    EXPECT_THROW(game.ReadGameId(), VX5Exception);
    EXPECT_EQ(game.GetGameId(), kUnchanged);
}

struct GameIdCase
{
    const char* name;
    std::string xml;
    bool answer;
    VX5GUID id;
};

// The first three groups are read as numbers, the last two as eight bytes in written order.
const VX5GUID kParsed = {0x458BC940, 0xDE55, 0x47D3, {0xBE, 0x27, 0xD6, 0x21, 0x6A, 0x0A, 0x6C, 0x86}};

// The definition counts only as a direct child of the root, whose name does not matter, and the
// first one wins. Attribute names are matched with their case, so gameid is not found. The answer
// tells whether the attribute was there, not whether it was good: Quendral answers true and the id
// becomes zero. An empty resource answers false, where a broken document throws.
const GameIdCase kGameIdCases[] = {
    {"WithBraces",
     "<GameDefinitionFile><GameDefinition "
     "gameID=\"{458BC940-DE55-47D3-BE27-D6216A0A6C86}\"/></GameDefinitionFile>",
     true, kParsed},
    {"WithoutBraces",
     "<GameDefinitionFile><GameDefinition "
     "gameID=\"458BC940-DE55-47D3-BE27-D6216A0A6C86\"/></GameDefinitionFile>",
     true, kParsed},
    {"LowerCase",
     "<?xml version=\"1.0\"?>\n<GameDefinitionFile>\n  <Other/>\n  <GameDefinition "
     "gameID=\"{458bc940-de55-47d3-be27-d6216a0a6c86}\">\n    <Name>Q</Name>\n  </GameDefinition>\n"
     "</GameDefinitionFile>\n",
     true, kParsed},
    {"FirstOfTwoDefinitions",
     "<G><GameDefinition gameID=\"458BC940-DE55-47D3-BE27-D6216A0A6C86\"/>"
     "<GameDefinition gameID=\"00000000-0000-0000-0000-000000000001\"/></G>",
     true, kParsed},
    {"IdThatIsNotAGUID", "<G><GameDefinition gameID=\"Quendral\"/></G>", true, VX5GUID{}},
    {"MissingAttribute", "<G><GameDefinition gameid=\"458BC940-DE55-47D3-BE27-D6216A0A6C86\"/></G>", false,
     kUnchanged},
    {"DefinitionDeeperThanAChild",
     "<G><Games><GameDefinition gameID=\"458BC940-DE55-47D3-BE27-D6216A0A6C86\"/></Games></G>", false,
     kUnchanged},
    {"DefinitionAsTheRoot", "<GameDefinition gameID=\"458BC940-DE55-47D3-BE27-D6216A0A6C86\"/>", false,
     kUnchanged},
    {"EmptyResource", "", false, kUnchanged},
};

// Inheriting the fixture brings its TearDown along, so one case's resource is gone before the next
// case starts.
class VX5SavedGameGameIdCaseTest : public VX5SavedGameGameIdTest,
                                   public testing::WithParamInterface<GameIdCase>
{
};

TEST_P(VX5SavedGameGameIdCaseTest, ShouldFillTheIdFromTheDefinitionsAttribute)
{
    Define(GetParam().xml);
    VX5SavedGame game;
    game.SetGameId(kUnchanged);
    EXPECT_EQ(game.ReadGameId(), GetParam().answer);
    EXPECT_EQ(game.GetGameId(), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Definitions, VX5SavedGameGameIdCaseTest, testing::ValuesIn(kGameIdCases),
                         [](const testing::TestParamInfo<GameIdCase>& info)
                         { return std::string(info.param.name); });

// --- A PNG thumbnail from a picture in memory ---

TEST(VX5SavedGameTest, ShouldCarryAPNGThumbnailOfAPictureInMemory)
{
    // What the headless render target holds after a scene was drawn into it: a known pattern.
    PlatformImage backBuffer(256, 256, PlatformPixelFormat::BGRA8, true);
    // Red and green hold the position, so no two pixels are equal and a flipped, shifted or
    // channel-swapped picture cannot pass.
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            backBuffer.SetPixel(x, y, PlatformRGBA{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    std::vector<uint8_t> png;
    ASSERT_TRUE(PlatformEncodePNG(backBuffer, png));

    VX5SavedGame game = SampleGame();
    game.SetThumbnail(png);
    std::stringstream file(Written(game) + "<scenario/>");
    VX5SavedGame read;
    ASSERT_TRUE(read.Read(file));
    ASSERT_EQ(read.GetThumbnail(), png);

    PlatformImage picture;
    std::string error;
    ASSERT_TRUE(PlatformDecodePNG(read.GetThumbnail().data(), read.GetThumbnail().size(),
                                  PlatformPixelFormat::RGBA8, picture, &error))
        << error;
    ASSERT_EQ(picture.GetWidth(), 256u);
    ASSERT_EQ(picture.GetHeight(), 256u);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            ASSERT_EQ(picture.GetPixel(x, y), backBuffer.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "<scenario/>");
}
} // namespace
