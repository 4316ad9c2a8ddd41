// Tests of the XML form of path chains: round trips with rebuilt offsets, the members written, and refusals.
#include "vx5/2d/VX5PathSegmentSerializer.h"

#include "support/XMLTreeCompare.h"
#include "vx5/2d/VX5BezierSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Type = VX5PathSegment::VX5PathSegmentType;

// A holder as brigades and units keep one: a chain bound with a null default.
VX5Serializer<VX5PathSegment*> ChainSerializer()
{
    // Returned by value, so each use below binds a fresh serializer to its own pointer. The null
    // default is what makes an absent chain write no element.
    VX5Serializer<VX5PathSegment*> serializer;
    serializer.SetDefault(nullptr);
    return serializer;
}

std::unique_ptr<VX5PathSegment> LineAndArc()
{
    // The line has length 5 and ends at (3, 4), where the arc begins. Both arc points lie 2 from
    // (3, 6), in keeping with the radius passed.
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(0, 0, 3, 4);
    auto arc = std::make_unique<VX5ArcSegment>();
    arc->SetFromPoints({3, 6}, 2.0f, {3, 4}, {5, 6}, true);
    line->InsertAfter(std::move(arc));
    return line;
}

// The search resumes one character after each match, so overlapping matches count too. An opening
// tag does not match its closing tag, which has a slash after the bracket.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A plain function pointer is enough here, but it admits only lambdas that capture nothing. If
// nothing is thrown, the returned text fails the comparison in a readable way.
std::string MessageOf(void (*action)())
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.what();
    }
    return "no exception";
}
} // namespace

TEST(VX5PathSegmentXML, ShouldSaveAndLoadALineAndAnArcWithRebuiltOffsets)
{
    std::unique_ptr<VX5PathSegment> head = LineAndArc();
    // This moves the offsets in memory to 100 and 105. The markup must show no trace of it, and
    // the loaded chain must start again at 0 with the arc at 5, the length of the line.
    head->ShiftOffsets(100.0f);
    VX5PathSegment* held = head.get();
    VX5XMLTree element(L"unit");
    ChainSerializer().Bind(held)->SaveChild(L"path", element);
    const std::string markup = XMLMarkup(element);
    EXPECT_EQ(4u, CountOf(markup, "<segmenttype>"));
    EXPECT_EQ(1u, CountOf(markup, "<nextsegment>"));
    EXPECT_EQ(std::string::npos, markup.find("100"));
    EXPECT_NE(std::string::npos, markup.find("<segmenttype>l</segmenttype>"));
    EXPECT_NE(std::string::npos, markup.find("<clkwse>"));

    // The tree is parsed again from its text, so the loaded values have been through the markup
    // and not just through the tree in memory.
    const VX5XMLTree reread(markup.c_str(), false);
    VX5PathSegment* loaded = nullptr;
    ChainSerializer().Bind(loaded)->LoadChildren(L"path", reread);
    // The owner takes the chain before the first ASSERT, because a failed ASSERT returns from the
    // test at once and would leak it.
    const std::unique_ptr<VX5PathSegment> owner(loaded);
    ASSERT_NE(nullptr, loaded);
    // The type is settled before the static_cast below, which checks nothing itself; the arc is
    // handled in the same way.
    ASSERT_EQ(Type::Line, loaded->GetType());
    const auto& line = static_cast<const VX5LineSegment&>(*loaded);
    EXPECT_EQ(VX5Vector(3, 4), line.end);
    EXPECT_EQ(VX5Vector(0.6f, 0.8f), line.direction);
    EXPECT_EQ(0.0f, line.pathOffset);
    ASSERT_NE(nullptr, line.next);
    ASSERT_EQ(Type::Arc, line.next->GetType());
    EXPECT_EQ(loaded, line.next->prev);
    const auto& arc = static_cast<const VX5ArcSegment&>(*line.next);
    const auto& original = static_cast<const VX5ArcSegment&>(*head->next);
    EXPECT_EQ(5.0f, arc.pathOffset);
    // These comparisons are exact on purpose: the floats must survive being written as text and
    // read back without losing a bit.
    EXPECT_EQ(original.start, arc.start);
    EXPECT_EQ(original.end, arc.end);
    EXPECT_EQ(original.length, arc.length);
    EXPECT_EQ(original.centre, arc.centre);
    EXPECT_EQ(original.radius, arc.radius);
    EXPECT_EQ(original.startAngle, arc.startAngle);
    EXPECT_EQ(original.endAngle, arc.endAngle);
    EXPECT_EQ(original.clockwise, arc.clockwise);
    EXPECT_TRUE(arc.invertY);
    EXPECT_EQ(nullptr, arc.next);
}

TEST(VX5PathSegmentXML, ShouldWriteNothingForNoChainAndLoadNothingBack)
{
    VX5PathSegment* held = nullptr;
    VX5XMLTree element(L"unit");
    ChainSerializer().Bind(held)->SaveChild(L"path", element);
    EXPECT_EQ("<unit/>", XMLMarkup(element));

    const VX5XMLTree empty("<unit><path/></unit>", false);
    // The chain is released to a raw pointer because the load takes charge of it. An empty path
    // element still counts as a value: it replaces the held chain with null, so no owner is needed
    // afterwards.
    VX5PathSegment* loaded = LineAndArc().release();
    ChainSerializer().Bind(loaded)->LoadChildren(L"path", empty);
    EXPECT_EQ(nullptr, loaded);
}

TEST(VX5PathSegmentXML, ShouldReleaseTheChainHeldBeforeLoading)
{
    VX5PathSegment* held = LineAndArc().release();
    VX5XMLTree element(L"unit");
    ChainSerializer().Bind(held)->SaveChild(L"path", element);
    // Loading over a held chain frees it (the leak checker sees to the rest).
    ChainSerializer().Bind(held)->LoadChildren(L"path", element);
    // The owner is made only after loading, as the load swaps the pointer. Holding the old chain
    // in a unique_ptr across that call would free it twice.
    const std::unique_ptr<VX5PathSegment> owner(held);
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(Type::Arc, held->next->GetType());
}

// The line in front could be saved, and the refused segment comes second. That the element is
// still empty shows the whole chain is checked before the first write.
TEST(VX5PathSegmentXML, ShouldRefuseCurvedSegmentsOnSavingBeforeWritingAnything)
{
    VX5LineSegment* line = new VX5LineSegment;
    line->SetPoints(0, 0, 1, 1);
    line->InsertAfter(std::make_unique<VX5BezierSegment>());
    VX5PathSegment* held = line;
    const std::unique_ptr<VX5PathSegment> owner(held);
    VX5XMLTree element(L"unit");
    try
    {
        VX5PathSegmentXML::SaveChain(held, element);
        FAIL() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(std::string("Unrecognized path segment type (5) encountered when loading path."), e.what());
    }
    EXPECT_EQ("<unit/>", XMLMarkup(element));
}

// The refused type sits in the nested segment, so the check has to reach past the head of the
// chain.
TEST(VX5PathSegmentXML, ShouldRefuseCurvedSegmentsOnLoading)
{
    EXPECT_EQ("Unrecognized path segment type (3) encountered when loading path.", MessageOf([] {
                  const VX5XMLTree element("<path><segmenttype>l</segmenttype><nextsegment><segmenttype>s"
                                           "</segmenttype></nextsegment></path>",
                                           false);
                  VX5PathSegmentXML::LoadChain(element);
              }));
}

// Reading looks at the first character alone, so "arc" is an arc, and the message for "quux"
// quotes just the q. Empty text has no character to quote. The cast to 9 makes a value with no
// letter of its own, which is refused too.
TEST(VX5PathSegmentXML, ShouldReadTheTypeByItsFirstCharacter)
{
    EXPECT_EQ(Type::Arc, VX5PathSegmentXML::TypeFromText(L"arc"));
    EXPECT_EQ(Type::EndOfChain, VX5PathSegmentXML::TypeFromText(L"e"));
    EXPECT_EQ(L"h", VX5PathSegmentXML::TypeToText(Type::Hermite));
    EXPECT_EQ("Unknown segment type 'q.", MessageOf([] { VX5PathSegmentXML::TypeFromText(L"quux"); }));
    EXPECT_EQ("Unknown segment type '.", MessageOf([] { VX5PathSegmentXML::TypeFromText(L""); }));
    EXPECT_EQ("Unknown segment type '9.", MessageOf([] { VX5PathSegmentXML::TypeToText(static_cast<Type>(9)); }));
}
