// Tests of VX5PageLayoutMarkup: tag names, alignment words, paragraph spacing, visibility, bullets and numbers.
#include "vx5/GUI/VX5PageLayoutMarkup.h"

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace
{
using Tag = VX5PageLayoutMarkup::Tag;

// Returns the parsed root by value. Passed straight into a call, it lives until the end of that
// full expression, so results kept longer must not point into it.
VX5XMLTree Element(const std::string& markup)
{
    return VX5XMLTree(markup, false);
}

struct TagCase
{
    const char* markup;
    Tag tag;
};

class VX5PageLayoutMarkupTag : public testing::TestWithParam<TagCase>
{
};

// Names are compared whole and with their case, which is why both "B" and "bold" fall through to
// None.
TEST_P(VX5PageLayoutMarkupTag, ShouldClassifyTheElementByItsExactName)
{
    EXPECT_EQ(GetParam().tag, VX5PageLayoutMarkup::Classify(Element(GetParam().markup)));
}

// The rows pair spellings that share a tag, such as font with size and colour with color, and mark
// the borders: h5 is the last heading, so h6 gives None.
INSTANTIATE_TEST_SUITE_P(
    Names, VX5PageLayoutMarkupTag,
    testing::Values(TagCase{"<b/>", Tag::Bold}, TagCase{"<i/>", Tag::Italic}, TagCase{"<u/>", Tag::Underline},
                    TagCase{"<s/>", Tag::Strikethrough}, TagCase{"<br/>", Tag::Break},
                    TagCase{"<p/>", Tag::Paragraph}, TagCase{"<h1/>", Tag::Heading1},
                    TagCase{"<h5/>", Tag::Heading5}, TagCase{"<h6/>", Tag::None}, TagCase{"<img/>", Tag::Image},
                    TagCase{"<font/>", Tag::Font}, TagCase{"<size/>", Tag::Font}, TagCase{"<colour/>", Tag::Colour},
                    TagCase{"<color/>", Tag::Colour}, TagCase{"<a/>", Tag::Anchor},
                    TagCase{"<ul/>", Tag::BulletList}, TagCase{"<dl/>", Tag::DefinitionList},
                    TagCase{"<li/>", Tag::ListItem}, TagCase{"<dd/>", Tag::DefinitionItem},
                    TagCase{"<move/>", Tag::Move}, TagCase{"<B/>", Tag::None}, TagCase{"<text/>", Tag::None},
                    TagCase{"<bold/>", Tag::None}));

TEST(VX5PageLayoutMarkup, ShouldGiveHeadingsTheirOwnSizeFactors)
{
    EXPECT_FLOAT_EQ(2.0f, VX5PageLayoutMarkup::HeadingFactor(Tag::Heading1));
    EXPECT_FLOAT_EQ(1.8f, VX5PageLayoutMarkup::HeadingFactor(Tag::Heading2));
    EXPECT_FLOAT_EQ(1.6f, VX5PageLayoutMarkup::HeadingFactor(Tag::Heading3));
    EXPECT_FLOAT_EQ(1.4f, VX5PageLayoutMarkup::HeadingFactor(Tag::Heading4));
    EXPECT_FLOAT_EQ(1.2f, VX5PageLayoutMarkup::HeadingFactor(Tag::Heading5));
    // The two predicates differ: a heading changes the font, a colour does not, and an anchor
    // counts as a style while a paragraph does not.
    EXPECT_TRUE(VX5PageLayoutMarkup::ChangesFont(Tag::Heading3));
    EXPECT_TRUE(VX5PageLayoutMarkup::IsStyleTag(Tag::Anchor));
    EXPECT_FALSE(VX5PageLayoutMarkup::ChangesFont(Tag::Colour));
    EXPECT_FALSE(VX5PageLayoutMarkup::IsStyleTag(Tag::Paragraph));
}

struct AlignCase
{
    const char* markup;
    VX5PageLayoutMarkup::Alignment expected;
};

class VX5PageLayoutMarkupAlign : public testing::TestWithParam<AlignCase>
{
};

// The call gets two fallbacks. The tag's default answers when there is no align attribute, and
// Right, standing for the alignment in force, answers when the word is unknown.
TEST_P(VX5PageLayoutMarkupAlign, ShouldReadTheAlignWordOrKeepTheAlignmentInForce)
{
    const VX5XMLTree element = Element(GetParam().markup);
    EXPECT_EQ(GetParam().expected,
              VX5PageLayoutMarkup::ReadAlign(element, VX5PageLayoutMarkup::DefaultAlignment(
                                                          VX5PageLayoutMarkup::Classify(element)),
                                             VX5PageLayoutMarkup::Right));
}

// The first three rows have no attribute and show the defaults by tag. The rows expecting Right
// hold a word that does not match: 'Left' fails by its capital, and an empty value counts as
// unknown, not as absent.
INSTANTIATE_TEST_SUITE_P(
    Words, VX5PageLayoutMarkupAlign,
    testing::Values(AlignCase{"<p/>", VX5PageLayoutMarkup::Justify}, AlignCase{"<li/>", VX5PageLayoutMarkup::Left},
                    AlignCase{"<h2/>", VX5PageLayoutMarkup::Left},
                    AlignCase{"<p align='left'/>", VX5PageLayoutMarkup::Left},
                    AlignCase{"<p align='centre'/>", VX5PageLayoutMarkup::Centre},
                    AlignCase{"<p align='center'/>", VX5PageLayoutMarkup::Centre},
                    AlignCase{"<p align='justifyall'/>", VX5PageLayoutMarkup::JustifyAll},
                    AlignCase{"<p align='justify'/>", VX5PageLayoutMarkup::Justify},
                    AlignCase{"<ul align='Left'/>", VX5PageLayoutMarkup::Right},
                    AlignCase{"<p align=''/>", VX5PageLayoutMarkup::Right},
                    AlignCase{"<p align='middle'/>", VX5PageLayoutMarkup::Right}));

struct SpacingCase
{
    const char* markup;
    float factor;
};

class VX5PageLayoutMarkupSpacing : public testing::TestWithParam<SpacingCase>
{
};

// A missing style, a style without margin-bottom and a margin-bottom with nothing but blanks
// behind it all give the same factor, 0.5.
TEST_P(VX5PageLayoutMarkupSpacing, ShouldReadTheMarginBottomFactor)
{
    EXPECT_FLOAT_EQ(GetParam().factor, VX5PageLayoutMarkup::ReadParagraphSpacingFactor(Element(GetParam().markup)));
}

// A unit behind the number is passed over, so "1.5em" reads as 1.5. Of two margin-bottom entries
// the first counts: 2, not 3. A written 0 is a real value and does not turn into the default.
INSTANTIATE_TEST_SUITE_P(
    Styles, VX5PageLayoutMarkupSpacing,
    testing::Values(SpacingCase{"<p/>", 0.5f}, SpacingCase{"<p style='color:red'/>", 0.5f},
                    SpacingCase{"<p style='margin-bottom:0.1'/>", 0.1f},
                    SpacingCase{"<p style='margin-bottom: 1.5em'/>", 1.5f},
                    SpacingCase{"<p style='margin-bottom:   '/>", 0.5f},
                    SpacingCase{"<p style='margin-bottom:'/>", 0.5f},
                    SpacingCase{"<p style='a:1; margin-bottom:2;margin-bottom:3'/>", 2.0f},
                    SpacingCase{"<p style='margin-bottom:0'/>", 0.0f}));

// Text that is there but cannot be read as a number raises, unlike a blank value. In "1.2.3" the
// second point belongs to the text that is converted, so the call does not stop at 1.2.
TEST(VX5PageLayoutMarkup, ShouldRefuseAMarginBottomThatIsNoNumber)
{
    EXPECT_THROW(VX5PageLayoutMarkup::ReadParagraphSpacingFactor(Element("<p style='margin-bottom: auto'/>")),
                 VX5BadLexicalCast);
    EXPECT_THROW(VX5PageLayoutMarkup::ReadParagraphSpacingFactor(Element("<p style='margin-bottom:1.2.3'/>")),
                 VX5BadLexicalCast);
}

// With a line height of 15 the products are 7.5, 1.5 and 22.5, and the fraction is dropped: 7, 1
// and 22. Rounding to nearest would give 8, 2 and 23.
TEST(VX5PageLayoutMarkup, ShouldTruncateTheParagraphSpacingToWholePixels)
{
    EXPECT_EQ(7, VX5PageLayoutMarkup::ParagraphSpacing(15, 0.5f));
    EXPECT_EQ(1, VX5PageLayoutMarkup::ParagraphSpacing(15, 0.1f));
    EXPECT_EQ(22, VX5PageLayoutMarkup::ParagraphSpacing(15, 1.5f));
}

TEST(VX5PageLayoutMarkup, ShouldBoundTheParagraphSpacingOfAnAbsurdFactor)
{
    const int32_t most = VX5PageLayoutMarkup::MostParagraphSpacing;
    EXPECT_EQ(most, VX5PageLayoutMarkup::ParagraphSpacing(15, 1.9e20f));
    // A float outside the range of int32_t has no defined conversion to it, so the bound has to be
    // applied while the product is still a float.
    EXPECT_EQ(most, VX5PageLayoutMarkup::ParagraphSpacing(15, std::numeric_limits<float>::infinity()));
    // The bound is symmetric: a negative line height with a huge factor stops at the same distance
    // below zero.
    EXPECT_EQ(-most, VX5PageLayoutMarkup::ParagraphSpacing(-15, 1.9e20f));
    EXPECT_EQ(most, VX5PageLayoutMarkup::ParagraphSpacing(1, static_cast<float>(most)));
    // One below the bound must come through unchanged. This needs most - 1 to be exact as a float,
    // which holds for whole numbers up to 2^24.
    EXPECT_EQ(most - 1, VX5PageLayoutMarkup::ParagraphSpacing(1, static_cast<float>(most - 1)));
}

// A missing attribute means shown. The words true and false are taken in any mix of capitals, and
// other text raises instead of counting as either.
TEST(VX5PageLayoutMarkup, ShouldHideOnlyAnElementWhoseVisibleIsFalseInAnyCase)
{
    EXPECT_FALSE(VX5PageLayoutMarkup::IsHidden(Element("<a/>")));
    EXPECT_FALSE(VX5PageLayoutMarkup::IsHidden(Element("<a visible='TRUE'/>")));
    EXPECT_TRUE(VX5PageLayoutMarkup::IsHidden(Element("<a visible='False'/>")));
    try
    {
        // The try block is there to compare the message, which EXPECT_THROW cannot do. FAIL ends
        // the test if nothing is raised.
        VX5PageLayoutMarkup::IsHidden(Element("<a visible='no'/>"));
        FAIL() << "a visible value of no was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Expected values 'true' or 'false' when converting VX5XMLCData to bool.  Received: no",
                  error.GetMessage());
    }
}

// A missing attribute counts as true here, and a digit is refused although other boolean readers
// often take 1.
TEST(VX5PageLayoutMarkup, ShouldUnderlineAHoveredLinkUnlessItSaysFalse)
{
    EXPECT_TRUE(VX5PageLayoutMarkup::IsHoverUnderlined(Element("<a/>")));
    EXPECT_TRUE(VX5PageLayoutMarkup::IsHoverUnderlined(Element("<a underline='true'/>")));
    EXPECT_FALSE(VX5PageLayoutMarkup::IsHoverUnderlined(Element("<a underline='false'/>")));
    EXPECT_THROW(VX5PageLayoutMarkup::IsHoverUnderlined(Element("<a underline='1'/>")), VX5Exception);
}

// Characters after the first are ignored, so '-+' gives '-'. An empty marker has no first
// character and falls back to the default, as a missing one does.
TEST(VX5PageLayoutMarkup, ShouldTakeTheFirstCharacterOfTheMarkerAsTheBullet)
{
    EXPECT_EQ(L'-', VX5PageLayoutMarkup::ReadBullet(Element("<ul marker='-+'/>")));
    EXPECT_EQ(VX5PageLayoutMarkup::DefaultBullet, VX5PageLayoutMarkup::ReadBullet(Element("<ul marker=''/>")));
    EXPECT_EQ(VX5PageLayoutMarkup::DefaultBullet, VX5PageLayoutMarkup::ReadBullet(Element("<ul/>")));
}

TEST(VX5PageLayoutMarkup, ShouldReadWholeNumbersAndRefuseAUnitBehindThem)
{
    // The -1 is a marker value: after a missing attribute the call returns false and must leave
    // the caller's number as it was, so a default set beforehand survives.
    float value = -1.0f;
    EXPECT_FALSE(VX5PageLayoutMarkup::ReadFloat(Element("<font/>"), L"em", value));
    EXPECT_FLOAT_EQ(-1.0f, value);
    EXPECT_TRUE(VX5PageLayoutMarkup::ReadFloat(Element("<font em='0.5'/>"), L"em", value));
    EXPECT_FLOAT_EQ(0.5f, value);
    // The whole attribute has to be a number. '50%' is refused and not read as 50, which is
    // stricter than margin-bottom, where a unit may follow.
    EXPECT_THROW(VX5PageLayoutMarkup::ReadFloat(Element("<move fromleft='50%'/>"), L"fromleft", value),
                 VX5BadLexicalCast);
    // An empty attribute is present but not a number, so it raises and does not return false like
    // a missing one.
    EXPECT_THROW(VX5PageLayoutMarkup::ReadFloat(Element("<font em=''/>"), L"em", value), VX5BadLexicalCast);
}
} // namespace
