// Tests of VX5Exception and its subclasses: messages, reports and which handlers catch them.
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

namespace
{
// Declared through the macro alone, with no code of its own, so the name this type shows in a
// report has to come from the macro.
VX5_DECLARE_EXCEPTION(VX5TestParsingException, VX5Exception);
}

TEST(VX5Exception, ShouldReportClassMessageFileAndLine)
{
    const VX5UnicodeException e("Expected 10xxxxxx while parsing UTF8 char.", "F", 27);
    EXPECT_EQ(L"VX5UnicodeException: Expected 10xxxxxx while parsing UTF8 char. (F:27)", e.GetReport());
}

TEST(VX5Exception, ShouldReportEmptyMessageAndNegativeLine)
{
    // The empty message still leaves its place in the report, hence two spaces after the colon.
    const VX5Exception e(std::wstring(), "file.cpp", -3);
    EXPECT_EQ(L"VX5Exception:  (file.cpp:-3)", e.GetReport());
}

TEST(VX5Exception, ShouldKeepNarrowBytesAndDecodeWideMessage)
{
    const VX5Exception e(std::string("caf\xC3\xA9"), "f", 1);
    EXPECT_EQ(L"caf\u00E9", e.GetMessage());
    EXPECT_STREQ("caf\xC3\xA9", e.what());
}

TEST(VX5Exception, ShouldEncodeWideMessageForWhat)
{
    const VX5Exception e(std::wstring(L"\u00E9"), "f", 1);
    EXPECT_STREQ("\xC3\xA9", e.what());
}

TEST(VX5Exception, ShouldRefuseMalformedNarrowMessage)
{
    // 0x80 is a UTF-8 continuation byte with no lead byte before it, so the constructor raises
    // VX5UnicodeException in place of the exception being built.
    EXPECT_THROW(VX5Exception(std::string("\x80"), "f", 1), VX5UnicodeException);
}

TEST(VX5Exception, CopyShouldReportTheSameAndShareTheFileText)
{
    static const char file[] = "source.cpp";
    const VX5Exception original(L"text", file, 9);
    const VX5Exception copy(original);
    EXPECT_EQ(original.GetReport(), copy.GetReport());
    // Both sides are character pointers here, so this compares addresses and not text: the copy
    // must point at the very same array.
    EXPECT_EQ(file, copy.GetFile());
}

TEST(VX5Exception, DerivedClassShouldNameItselfInTheReport)
{
    const VX5TestParsingException e(L"m", "f", 2);
    EXPECT_EQ(L"VX5TestParsingException: m (f:2)", e.GetReport());
}

TEST(VX5Exception, LanguageExceptionShouldEscapeHandlersOfVX5Exception)
{
    bool caughtAsEngineError = false;
    bool caughtAsStandardError = false;
    try
    {
        try
        {
            // The inner handler must not match, which holds only while VX5LanguageException
            // derives from std::exception without passing through VX5Exception.
            throw VX5LanguageException(L"caf\u00E9");
        }
        catch (const VX5Exception&)
        {
            caughtAsEngineError = true;
        }
    }
    catch (const std::exception& e)
    {
        caughtAsStandardError = true;
        EXPECT_STREQ("caf\xC3\xA9", e.what());
    }
    EXPECT_FALSE(caughtAsEngineError);
    EXPECT_TRUE(caughtAsStandardError);
}

TEST(VX5Exception, ThrowMacroShouldRecordThisFile)
{
    try
    {
        VX5_THROW(VX5Exception, L"boom");
    }
    catch (const VX5Exception& e)
    {
        // The text must equal the path the macro records, so moving this test means changing it
        // too.
        EXPECT_STREQ("tests/vx5/VX5ExceptionTest.cpp", e.GetFile());
        EXPECT_GT(e.GetLine(), 0);
    }
}
