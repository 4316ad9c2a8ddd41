// Tests of RMLUpdateManifest: the signature, the lines, the path rules and the version order.
#include "RMLUpdateManifest.h"
#include "TestUpdateKey.h"
#include "vx5/VX5Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
// Builds update lists as text, signs them with a key pair made for the one test, and reads them
// through RMLUpdateManifest::Read. A good list gives a manifest whose values are checked, while a
// refused one throws a VX5Exception that ErrorOf turns into its message. An empty string from
// ErrorOf therefore means that nothing was thrown. Refusal tests for the content of a list sign it
// after the last edit, because a later change would be reported as "not signed" instead. Path and
// version rules are tables run by parameterised tests.
std::string ErrorOf(const std::string& body, const RMLUpdateManifest::PublicKey& key)
{
    try
    {
        RMLUpdateManifest::Read(body, key);
    }
    catch (const VX5Exception& error)
    {
        return error.what();
    }
    return "";
}

TEST(RMLUpdateManifest, ShouldReadASignedList)
{
    const TestUpdateKey key;
    // The CR LF after the version and the blanks around the size must not end up in the values.
    // The words "note" and "lonely" start no known line and are passed over, where a malformed
    // "add" or "del" would refuse the list.
    const std::string list = "ver 1.2\r\n  size 17 \nadd 5 " + std::string(64, 'a') +
                             " Resources/My File.txt\n" + TestUpdateKey::AddLine("b.bin", "hello") +
                             "del old/gone.txt\nnote ignored\nlonely\n";
    const RMLUpdateManifest manifest = RMLUpdateManifest::Read(key.Sign(list), key.PublicKey());
    EXPECT_EQ(L"1.2", manifest.GetVersion());
    ASSERT_TRUE(manifest.HasTotalSize());
    EXPECT_EQ(17u, manifest.GetTotalSize());
    ASSERT_EQ(2u, manifest.GetAdditions().size());
    EXPECT_EQ(L"Resources/My File.txt", manifest.GetAdditions()[0].path);
    EXPECT_EQ(5u, manifest.GetAdditions()[0].size);
    // 64 digits 'a' decode to 32 bytes of 0xAA, so index 31 shows that the hash was read to its
    // end.
    EXPECT_EQ(0xAA, manifest.GetAdditions()[0].sha256[31]);
    EXPECT_EQ(L"b.bin", manifest.GetAdditions()[1].path);
    EXPECT_EQ((std::vector<std::wstring>{L"old/gone.txt"}), manifest.GetDeletions());
    EXPECT_TRUE(manifest.HasChanges());
}

TEST(RMLUpdateManifest, ShouldLeaveTheTotalWhenTheSizeIsNoNumber)
{
    const TestUpdateKey key;
    const RMLUpdateManifest manifest = RMLUpdateManifest::Read(key.Sign("size 10\nsize ten\n"), key.PublicKey());
    // "ten" neither throws nor clears the total, so the 10 from the line before stands. An "add"
    // line with such a size refuses the list.
    EXPECT_EQ(10u, manifest.GetTotalSize());
    EXPECT_FALSE(manifest.HasChanges());
}

TEST(RMLUpdateManifest, ShouldRefuseAListWithoutASignature)
{
    const TestUpdateKey key;
    EXPECT_THAT(ErrorOf("ver 2\ndel a.txt\n", key.PublicKey()), testing::HasSubstr("not signed"));
    EXPECT_THAT(ErrorOf("", key.PublicKey()), testing::HasSubstr("not signed"));
}

TEST(RMLUpdateManifest, ShouldRefuseAListSignedWithAnotherKey)
{
    const TestUpdateKey key;
    const TestUpdateKey other;
    // The signature is well formed and fits its list; just the key pair differs, as each
    // TestUpdateKey makes its own.
    EXPECT_THAT(ErrorOf(other.Sign("ver 2\n"), key.PublicKey()), testing::HasSubstr("not signed"));
}

TEST(RMLUpdateManifest, ShouldRefuseAListChangedAfterItWasSigned)
{
    const TestUpdateKey key;
    std::string body = key.Sign("ver 2\ndel a.txt\n");
    // The path becomes "b.txt" with its length and the signature line unchanged, so the signature
    // check alone can notice it.
    body[body.find("a.txt")] = 'b';
    EXPECT_THAT(ErrorOf(body, key.PublicKey()), testing::HasSubstr("not signed"));
    // Nothing may follow the signature line but blank space.
    EXPECT_THAT(ErrorOf(key.Sign("ver 2\n") + "del a.txt\n", key.PublicKey()), testing::HasSubstr("not signed"));
}

TEST(RMLUpdateManifest, ShouldCountTheBodyOnlyUpToItsFirstZeroByte)
{
    const TestUpdateKey key;
    std::string body = key.Sign("ver 2\n");
    // The zero byte lands right after "ver". Counted up to there, the body is just "ver" and has
    // no signature line left.
    body.insert(body.begin() + 3, '\0');
    EXPECT_THAT(ErrorOf(body, key.PublicKey()), testing::HasSubstr("not signed"));
}

TEST(RMLUpdateManifest, ShouldRefuseAPathNamedTwice)
{
    const TestUpdateKey key;
    // "a.txt" and "A.TXT" count as one path, and an addition clashes with a deletion just as two
    // additions would.
    const std::string list = TestUpdateKey::AddLine("a.txt", "x") + "del A.TXT\n";
    EXPECT_THAT(ErrorOf(key.Sign(list), key.PublicKey()), testing::HasSubstr("twice"));
}

TEST(RMLUpdateManifest, ShouldRefuseALineThatIsNotUTF8)
{
    const TestUpdateKey key;
    // The byte 0xFF occurs nowhere in valid UTF-8. The escape ends at the dot, which is no hex
    // digit.
    EXPECT_FALSE(ErrorOf(key.Sign("del a\xFF.txt\n"), key.PublicKey()).empty());
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores. The line has no newline, since the test adds it.
struct BadLineCase
{
    const char* name;
    std::string line;
};

class RMLUpdateManifestBadLines : public testing::TestWithParam<BadLineCase>
{
};

TEST_P(RMLUpdateManifestBadLines, ShouldRefuseTheWholeListForOneBadLine)
{
    const TestUpdateKey key;
    // A valid addition comes first, to show that one bad line refuses the good ones with it.
    const std::string list = "ver 2\n" + TestUpdateKey::AddLine("good.txt", "x") + GetParam().line + "\n";
    EXPECT_THAT(ErrorOf(key.Sign(list), key.PublicKey()), testing::HasSubstr("bad line"));
}

// Has the length and digits of a real SHA-256 text, so a case that uses it whole is refused for
// its size or path.
const std::string Hash(64, '0');

// "Resources/../../evil.txt" enters one folder and leaves two, which ends above the start.
// 4294967296 is 2^32, one more than 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Lines, RMLUpdateManifestBadLines,
    testing::Values(BadLineCase{"ParentFolder", "add 1 " + Hash + " ../evil.txt"},
                    BadLineCase{"ParentFolderInside", "add 1 " + Hash + " Resources/../../evil.txt"},
                    BadLineCase{"Absolute", "add 1 " + Hash + " /etc/passwd"},
                    BadLineCase{"DriveLetter", "add 1 " + Hash + " C:/evil.txt"},
                    BadLineCase{"Backslash", "add 1 " + Hash + " Resources\\evil.txt"},
                    BadLineCase{"EmptyPart", "add 1 " + Hash + " Resources//evil.txt"},
                    BadLineCase{"TrailingSlash", "add 1 " + Hash + " Resources/"},
                    BadLineCase{"CurrentFolder", "add 1 " + Hash + " ./evil.txt"},
                    BadLineCase{"IntoStaging", "add 1 " + Hash + " .update/evil.txt"},
                    BadLineCase{"IntoArchive", "add 1 " + Hash + " .ARCHIVE/evil.txt"},
                    BadLineCase{"ControlCharacter", "add 1 " + Hash + " evil\x01.txt"},
                    BadLineCase{"NoPath", "add 1 " + Hash},
                    BadLineCase{"EmptyPath", "add 1 " + Hash + " "},
                    BadLineCase{"SizeNotANumber", "add one " + Hash + " a.txt"},
                    BadLineCase{"SizeTooLarge", "add 4294967296 " + Hash + " a.txt"},
                    BadLineCase{"ShortHash", "add 1 " + Hash.substr(1) + " a.txt"},
                    BadLineCase{"HashNotHex", "add 1 " + std::string(64, 'g') + " a.txt"},
                    BadLineCase{"DeleteParent", "del ../evil.txt"},
                    BadLineCase{"DeleteAbsolute", "del /home"},
                    BadLineCase{"DeleteStaging", "del .update"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

// The order is exactly 1, 0 or -1, because the test compares the value and not just its sign.
struct VersionCase
{
    const wchar_t* a;
    const wchar_t* b;
    int32_t order;
};

class RMLUpdateManifestVersions : public testing::TestWithParam<VersionCase>
{
};

TEST_P(RMLUpdateManifestVersions, ShouldOrderVersionsPartByPart)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(c.order, RMLUpdateManifest::CompareVersions(c.a, c.b));
    // Swapping the operands must negate the result, so each row checks both directions.
    EXPECT_EQ(-c.order, RMLUpdateManifest::CompareVersions(c.b, c.a));
}

// Parts compare as numbers: 1.10 is above 1.9 because 10 > 9, though text order says otherwise.
// Absent parts count as zero, so "" equals "0.0" and is below "0.1".
INSTANTIATE_TEST_SUITE_P(Versions, RMLUpdateManifestVersions,
                         testing::Values(VersionCase{L"1.0.1", L"1.0.0", 1}, VersionCase{L"1.10", L"1.9", 1},
                                         VersionCase{L"1.0", L"1.0.0", 0}, VersionCase{L"2", L"1.99.99", 1},
                                         VersionCase{L"0.9.0", L"1.0.0", -1}, VersionCase{L"1.0b", L"1.0a", 1},
                                         VersionCase{L"", L"0.0", 0}, VersionCase{L"", L"0.1", -1}));

TEST(RMLUpdateManifest, ShouldReadAPublicKeyOfSixtyFourDigits)
{
    // Starts zeroed, so the 0xFF found in it later must come from the text.
    RMLUpdateManifest::PublicKey key{};
    EXPECT_TRUE(RMLUpdateManifest::ReadPublicKey(std::string(64, 'F'), key));
    EXPECT_EQ(0xFF, key[0]);
    EXPECT_FALSE(RMLUpdateManifest::ReadPublicKey(std::string(63, 'F'), key));
    EXPECT_FALSE(RMLUpdateManifest::ReadPublicKey(std::string(64, 'x'), key));
}
} // namespace
