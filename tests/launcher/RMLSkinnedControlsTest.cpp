// Tests of the skinned controls and their pictures: premultiplication, composed stretched pictures, looks and
// notifications.
#include "RMLButton.h"
#include "RMLCheckBox.h"
#include "RMLDropDown.h"
#include "RMLImage.h"
#include "RMLSkin.h"
#include "RMLSlider.h"
#include "RMLStatic.h"
#include "RMLStretchedImage.h"
#include "platform/PlatformHeadlessMessageBox.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include "platform/PlatformFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace
{
// Fills a whole picture with one colour, so a test can tell by a pixel's colour which source
// picture it came from. The picture is given up with std::move, so only the returned image is used
// afterwards.
RMLImage Solid(uint32_t width, uint32_t height, PlatformRGBA colour)
{
    PlatformImage picture(width, height, PlatformPixelFormat::RGBA8);
    picture.Fill(colour);
    RMLImage image;
    image.Assign(std::move(picture));
    return image;
}

// The skin of the sample game, loaded from its folder.
class RMLSkinnedControlsTest : public testing::Test
{
protected:
    RMLSkinnedControlsTest()
    {
        skin.Load(boxes, (SampleGameDir() / RMLImage::Folder).string(),
                  (SampleGameDir() / RMLSkin::FontFile).string());
    }

    // The callback drops the text, yet GetShown still lists each box, which is how a test can
    // assert that none appeared.
    PlatformHeadlessMessageBox boxes{[](const std::string&) {}};
    RMLSkin skin;
    std::vector<int32_t> notified;
    // Keeps the id and ignores the kind of notification, so tests can check who notified and how
    // often, but not why. It captures this, so it must not outlive the fixture.
    RMLNotify record = [this](int32_t id, RMLNotification) { notified.push_back(id); };
};

// Each channel becomes channel * alpha / 255. At alpha 128, 200 gives 100.4, 100 gives 50.2 and 50
// gives 25.1, stored as 100, 50 and 25. Alpha 0 clears the colour, and an opaque pixel keeps its
// values.
TEST(RMLImage, ShouldPremultiplyOnlyPixelsThatAreNotOpaque)
{
    PlatformImage picture(3, 1, PlatformPixelFormat::RGBA8);
    picture.SetPixel(0, 0, {200, 100, 50, 255});
    picture.SetPixel(1, 0, {200, 100, 50, 0});
    picture.SetPixel(2, 0, {200, 100, 50, 128});
    RMLImage::Premultiply(picture);
    EXPECT_EQ((PlatformRGBA{200, 100, 50, 255}), picture.GetPixel(0, 0));
    EXPECT_EQ((PlatformRGBA{0, 0, 0, 0}), picture.GetPixel(1, 0));
    EXPECT_EQ((PlatformRGBA{100, 50, 25, 128}), picture.GetPixel(2, 0));
}

TEST(RMLImage, ShouldShowABoxForAFileThatIsNoPictureAndStayEmpty)
{
    TempFolder folder;
    folder.Write("1234.png", "not a picture");
    PlatformHeadlessMessageBox boxes{[](const std::string&) {}};
    RMLImage image;
    // The number selects the file: 1234 finds 1234.png in the folder. That file exists but cannot
    // be decoded, which is the case that deserves a box.
    image.Load(1234, true, boxes, folder.Text());
    image.Load(999, true, boxes, folder.Text()); // missing: silent
    EXPECT_FALSE(image.IsLoaded());
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_EQ("Error with resource: 1234", boxes.GetShown()[0].request.text);
}

TEST(RMLStretchedImage, ShouldPlaceTheEndsAndStretchTheMiddleBetweenThem)
{
    // The ends keep their width of 2, which leaves 12 - 2 - 2 = 8 columns for the middle. Red
    // therefore covers columns 0 and 1, the green picture is stretched from 3 to 8 columns over 2
    // to 9, and blue covers 10 and 11.
    const RMLImage composed = RMLComposeStretchedImage(
        Solid(2, 4, {255, 0, 0, 255}), Solid(3, 4, {0, 255, 0, 255}), Solid(2, 4, {0, 0, 255, 255}), 12);
    ASSERT_EQ(12, composed.GetWidth());
    ASSERT_EQ(4, composed.GetHeight());
    EXPECT_EQ(255, composed.GetPicture().GetPixel(1, 0).r);
    for (uint32_t x = 2; x < 10; ++x)
        EXPECT_EQ(255, composed.GetPicture().GetPixel(x, 2).g) << x;
    EXPECT_EQ(255, composed.GetPicture().GetPixel(10, 3).b);
}

TEST_F(RMLSkinnedControlsTest, ShouldTakeTheButtonsSizeAndClickOnlyWhenReleasedOverIt)
{
    // No size is passed: the width and height checked below come from the button's picture. At
    // (10, 20) with 100 x 50 pixels, the point (50, 40) lies on the button and (500, 40) beside
    // it.
    RMLButton button(2003, "Play!", 10, 20, 1134, boxes, (SampleGameDir() / RMLImage::Folder).string());
    button.SetNotify(record);
    button.SetVisible(true);
    EXPECT_EQ(100, button.GetRect().width);
    EXPECT_EQ(50, button.GetRect().height);

    button.OnMouseMove(50, 40);
    EXPECT_EQ(1u, button.StateIndex());
    button.SetFocus(true);
    button.OnMouseMove(500, 40); // moving off clears the hover look at once
    EXPECT_EQ(2u, button.StateIndex());
    // A click needs both the press and the release on the button. The first pair ends outside and
    // notifies nobody; the second is released at a different point that is still inside, so it
    // counts.
    button.OnMouseDown(50, 40);
    button.OnMouseUp(500, 40);
    EXPECT_TRUE(notified.empty());
    button.OnMouseDown(50, 40);
    button.OnMouseUp(60, 40);
    EXPECT_EQ(std::vector<int32_t>{2003}, notified);
    button.SetEnabled(false);
    EXPECT_EQ(3u, button.StateIndex());
    // The skin and the button both got this box list, so a picture error reported while either was
    // loading would show up here.
    EXPECT_TRUE(boxes.GetShown().empty());
}

TEST_F(RMLSkinnedControlsTest, ShouldPickTheCheckBoxPictureAndNeverToggleItself)
{
    RMLCheckBox box(2005, 0, 0, skin);
    box.SetNotify(record);
    box.SetVisible(true);
    EXPECT_EQ(1u, box.ImageIndex());
    box.SetChecked(true);
    EXPECT_EQ(0u, box.ImageIndex());
    box.OnMouseMove(5, 5);
    EXPECT_EQ(4u, box.ImageIndex());
    // Pressing only notifies. The tick changes through SetChecked alone, so whoever receives the
    // notification decides on the new state; two presses leave the box checked with two
    // notifications.
    box.Press();
    box.Press();
    EXPECT_EQ((std::vector<int32_t>{2005, 2005}), notified);
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(RMLSkinnedControlsTest, ShouldNotifyASliderOnlyWhenTheDragEnds)
{
    RMLSlider slider(2039, RMLRect{0, 0, 211, 20}, skin);
    slider.SetNotify(record);
    slider.SetVisible(true);
    slider.OnMouseDown(0, 10);
    // In a slider 211 pixels wide, x runs from 0 to 210 and 105 is the middle, hence position 50.
    // The drag moves the position at once but stays silent.
    slider.OnMouseMove(105, 10);
    EXPECT_EQ(50, slider.GetPosition());
    EXPECT_TRUE(notified.empty());
    // The release sets the position too, with no move before it. 500 lies past the right end, so
    // the position stops at 100.
    slider.OnMouseUp(500, 10);
    EXPECT_EQ(100, slider.GetPosition());
    EXPECT_EQ(std::vector<int32_t>{2039}, notified);
}

TEST_F(RMLSkinnedControlsTest, ShouldStepASliderByOneForArrowsAndByTheTenOfAPageForPageKeysWithinItsRange)
{
    RMLSlider slider(2039, RMLRect{0, 0, 211, 20}, skin);
    slider.SetNotify(record);
    slider.SetVisible(true);
    // Right and PageDown raise the position, Left and PageUp lower it. The last two cases meet the
    // ends of the range: 95 + 10 stops at 100 and 5 - 10 stops at 0, and both still notify.
    const struct
    {
        PlatformCanvasKey key;
        int32_t from;
        int32_t to;
    } cases[] = {
        {PlatformCanvasKey::Right, 50, 51}, {PlatformCanvasKey::Left, 50, 49},
        {PlatformCanvasKey::PageDown, 50, 60}, {PlatformCanvasKey::PageUp, 50, 40},
        {PlatformCanvasKey::PageDown, 95, 100}, {PlatformCanvasKey::PageUp, 5, 0},
    };
    for (const auto& step : cases)
    {
        SCOPED_TRACE(step.from);
        slider.SetPosition(step.from);
        // Cleared after SetPosition, so that the check below sees only what the key itself caused,
        // and nothing from the previous case.
        notified.clear();
        EXPECT_TRUE(slider.OnKey(step.key));
        EXPECT_EQ(step.to, slider.GetPosition());
        EXPECT_EQ(std::vector<int32_t>{2039}, notified);
    }
    EXPECT_FALSE(slider.OnKey(PlatformCanvasKey::Space));
}

TEST_F(RMLSkinnedControlsTest, ShouldBreakALabelsTextAtSpacesWhereALineWouldPassItsWidth)
{
    ASSERT_NE(nullptr, skin.labelFont);
    const PlatformFont& font = *skin.labelFont;
    using Lines = std::vector<std::string>;
    // Widths are measured with the label's own font, so the cases don't depend on its glyph sizes.
    // A line exactly as wide as the label still fits; one pixel less moves "two" to its own line.
    // Empty text gives one empty line, not an empty list.
    const struct
    {
        std::string text;
        int32_t width;
        Lines lines;
    } cases[] = {
        {"one two three", font.MeasureWidth("one two"), {"one two", "three"}},
        {"one two three", font.MeasureWidth("one two") - 1, {"one", "two", "three"}},
        {"one two three", font.MeasureWidth("one two three"), {"one two three"}},
        // A word wider than the label keeps its own line; a line feed always breaks.
        {"unbreakable word", 1, {"unbreakable", "word"}},
        {"first\nsecond", 1000, {"first", "second"}},
        {"", 100, {""}},
    };
    for (const auto& label : cases)
    {
        SCOPED_TRACE(label.text + " in " + std::to_string(label.width));
        EXPECT_EQ(label.lines, RMLStatic::BreakLines(label.text, font, label.width));
    }
}

TEST_F(RMLSkinnedControlsTest, ShouldRunALabelsLinesOnBelowItsRectangleUpToTheOverhang)
{
    ASSERT_NE(nullptr, skin.labelFont);
    const int32_t lineHeight = skin.labelFont->GetLineHeight();
    // Five lines in a label one line high: the first three fit within the overhang of 40.
    const std::string text = "WWWW WWWW WWWW WWWW WWWW";
    // The label is as wide as one word, so every "WWWW" takes a line of its own.
    RMLStatic label(2050, text, RMLRect{0, 0, skin.labelFont->MeasureWidth("WWWW"), lineHeight}, RMLStatic::Alignment::Left);
    label.SetVisible(true);
    PlatformImage picture(200, 400, PlatformPixelFormat::RGBA8);
    label.Draw(picture, skin);
    // Looks at the rows from "from" up to but not including "to", and counts any pixel that is not
    // fully transparent as ink.
    const auto rowsInked = [&](int32_t from, int32_t to) {
        for (int32_t y = std::max(0, from); y < to; ++y)
            for (uint32_t x = 0; x < picture.GetWidth(); ++x)
                if (picture.GetPixel(x, static_cast<uint32_t>(y)).a != 0)
                    return true;
        return false;
    };
    const int32_t shown = (lineHeight + RMLStatic::TextOverhang) / lineHeight;
    for (int32_t line = 0; line < 5; ++line)
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(line < shown, rowsInked(line * lineHeight, (line + 1) * lineHeight));
    }
}

TEST_F(RMLSkinnedControlsTest, ShouldShowThePlaceholderWithoutSelectionAndBeAsHighAsItsPicture)
{
    RMLDropDown dropDown(2014, RMLRect{0, 0, 300, 300}, skin);
    dropDown.SetVisible(true);
    dropDown.SetNotify(record);
    dropDown.SetPlaceholder("Custom");
    dropDown.AddItem("Low");
    dropDown.AddItem("High");
    EXPECT_EQ(-1, dropDown.GetSelection());
    EXPECT_EQ(30, dropDown.GetItemHeight());
    // The rectangle is 300 high, but the closed control answers to the mouse only in the 30 pixels
    // of its picture.
    EXPECT_EQ(30, dropDown.GetHitRect().height);

    PlatformImage picture(300, 300, PlatformPixelFormat::RGBA8);
    dropDown.Draw(picture, skin);
    PlatformImage empty(300, 300, PlatformPixelFormat::RGBA8);
    // The counterpart has the same id and rectangle but no placeholder and no items, so a byte
    // difference between the two pictures comes from the text in the closed control.
    RMLDropDown other(2014, RMLRect{0, 0, 300, 300}, skin);
    other.SetVisible(true);
    other.Draw(empty, skin);
    EXPECT_NE(0, std::memcmp(picture.GetData(), empty.GetData(), picture.GetSize()))
        << "the placeholder is drawn";

    dropDown.OnMouseDown(10, 10);
    ASSERT_TRUE(dropDown.IsOpen());
    // Item rectangles are read while the list is open. The second press lands just inside item 1,
    // which selects "High", closes the list and sends the single notification; opening the list
    // sent none.
    const RMLRect high = dropDown.GetItemRect(1);
    dropDown.OnMouseDown(high.x + 1, high.y + 1);
    EXPECT_EQ(1, dropDown.GetSelection());
    EXPECT_FALSE(dropDown.IsOpen());
    EXPECT_EQ(std::vector<int32_t>{2014}, notified);
}
} // namespace
