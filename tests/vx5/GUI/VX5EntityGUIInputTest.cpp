// Tests of VX5EntityGUIInput and its type: the keys, typing through the input manager, the key actions and
// the focus, the caret's place and shape, sideways scrolling and the text kept as plain text.
#include "vx5/GUI/VX5EntityGUIInput.h"

#include "platform/PlatformMessage.h"
#include "support/GUIFontTestApplication.h"
#include "support/NamedInputProbe.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
// Each test gets a fresh application with its own fonts. Typed characters go through the input
// manager and named actions through key probes, so both depend on which window has the focus. The
// caret methods are called on the input directly and work without it.
class VX5EntityGUIInputTest : public testing::Test
{
protected:
    // An input of that definition body under the root at (0.1, 0.1), 0.5 wide and 0.05 high.
    VX5EntityGUIInput& Input(const std::string& body = SansFont, float width = 0.5f)
    {
        // The count goes up here and is read again unchanged in the next line, so the type just
        // defined is the one added. A second call in the same test gets a new type name: input1,
        // then input2.
        app.Define(EntityXML("guiinput", "input" + std::to_string(++types), body));
        auto* input = dynamic_cast<VX5EntityGUIInput*>(app.Add("guiinput", "input" + std::to_string(types)));
        EXPECT_NE(nullptr, input);
        input->SetPosition(0.1f, 0.1f);
        input->SetSize(width, 0.05f);
        return *input;
    }
    // Types the text as window messages, as the platform hands characters on; answers the last
    // message's answer.
    int64_t Type(const std::u32string& text)
    {
        // An empty text leaves -1, the same answer as a refused character. With a longer text a
        // refusal in the middle does not show in the result, because the next character overwrites
        // the answer.
        int64_t answer = -1;
        for (char32_t character : text)
            answer = app.GetInputManager().HandleWindowMessage(PlatformMessage::Char(character));
        return answer;
    }
    // Fires the named key action as a binding would (each name on a key of its own); answers
    // whether a callback took it.
    bool Press(VX5EntityGUIInput&, const char* name)
    {
        // Looking the name up also inserts an empty entry for it, so size() below already counts
        // this name. The first action gets the key PlatformVK_F13 + 1, the second + 2, and a name
        // used again keeps its first probe.
        auto& probe = probes[name];
        if (!probe)
            probe = std::make_unique<NamedInputProbe>(app, name, PlatformVK_F13 + static_cast<uint32_t>(probes.size()));
        return probe->Stroke(VX5Vector(-2.0f, -2.0f));
    }
    // Thinks for this one input without running the rest of the tree, so a test decides exactly
    // how much time the input sees.
    void Frame(VX5EntityGUIInput& input, float frameTime = 16.0f) { input.Think(frameTime); }

    // Stays above the application, which takes the folder in its constructor; members are built in
    // the order they are declared.
    FontTestFolder fonts;
    GUIFontTestApplication app{fonts, 800, 600};
    // Declared after the application so that the probes, which were given it, are destroyed first.
    std::map<std::string, std::unique_ptr<NamedInputProbe>> probes;
    int32_t types = 0;
};

TEST_F(VX5EntityGUIInputTest, ShouldStartWithTheTextOfItsDefinitionAsOneCharacterDataNode)
{
    VX5EntityGUIInput& input = Input(SansFont + "<text>hello world</text><caretcolour>#ff0000</caretcolour>");
    EXPECT_EQ(L"hello world", input.GetText());
    // A text from the definition leaves the caret at the start, whereas SetText puts it behind the
    // new text.
    EXPECT_EQ(0u, input.GetCaret());
    const auto& children = input.GetPageLayout().GetDocument().GetChildren();
    ASSERT_EQ(1u, children.size());
    ASSERT_NE(nullptr, children.front()->AsCData());
    EXPECT_EQ(L"hello world", children.front()->AsCData()->text);
    EXPECT_FLOAT_EQ(1.0f, input.GetType()->GetCaretColour()[0]);
    // The colour is written without an alpha, which must then come out as fully opaque.
    EXPECT_FLOAT_EQ(1.0f, input.GetType()->GetCaretColour()[3]);
    EXPECT_FALSE(input.GetType()->GetPageType().GetWrap());
    EXPECT_TRUE(input.GetType()->GetPageType().GetFirstLineCorrect());
    // The caret counts single characters, so a run of spaces must not be folded into one.
    EXPECT_FALSE(input.GetPageLayout().GetPageTexture().GetCollapseWhiteSpace());
}

TEST_F(VX5EntityGUIInputTest, ShouldKeepEveryComponentOfACaretColourWrittenAsOneValue)
{
    // Four different values, so that a dropped, repeated or swapped component shows up.
    const VX5EntityGUIInput& input = Input(SansFont + "<caretcolour>0 0.5 1 0.25</caretcolour>");
    EXPECT_FLOAT_EQ(0.0f, input.GetType()->GetCaretColour()[0]);
    EXPECT_FLOAT_EQ(0.5f, input.GetType()->GetCaretColour()[1]);
    EXPECT_FLOAT_EQ(1.0f, input.GetType()->GetCaretColour()[2]);
    EXPECT_FLOAT_EQ(0.25f, input.GetType()->GetCaretColour()[3]);
}

TEST_F(VX5EntityGUIInputTest, ShouldTakeTypedCharactersOnlyWithTheFocus)
{
    VX5EntityGUIInput& input = Input();
    // Without the focus nobody takes the character, and the message answers -1 instead of 1.
    EXPECT_EQ(-1, Type(U"a"));
    EXPECT_EQ(L"", input.GetText());
    input.Activate();
    EXPECT_EQ(1, Type(U"ab"));
    // Moves the caret from 2 to 0, so the c lands in front of "ab" and the caret ends at 1, not at
    // the end of the text.
    Press(input, "GUIInputHome");
    Type(U"c");
    EXPECT_EQ(L"cab", input.GetText());
    EXPECT_EQ(1u, input.GetCaret());
}

TEST_F(VX5EntityGUIInputTest, ShouldTakeCharactersOnceAfterASecondInitialize)
{
    VX5EntityGUIInput& input = Input();
    // If this call registered the input for characters a second time, the one typed a would arrive
    // twice and give "aa".
    ASSERT_EQ(1u, input.Initialize());
    input.Activate();
    EXPECT_EQ(1, Type(U"a"));
    EXPECT_EQ(L"a", input.GetText());
}

TEST_F(VX5EntityGUIInputTest, ShouldActOnKeyActionsOnlyWithTheFocus)
{
    VX5EntityGUIInput& input = Input(SansFont + "<text>abc</text>");
    // Puts the caret at 3, where either Left or Home would move it visibly if it were acted on
    // without the focus.
    input.CaretEnd();
    EXPECT_FALSE(Press(input, "GUIInputLeft"));
    EXPECT_FALSE(Press(input, "GUIInputHome"));
    EXPECT_EQ(3u, input.GetCaret());
    input.Activate();
    // From here the text and caret go: Home to 0, Delete leaves "bc", Right to 1, Insert switches
    // to overwriting, and x replaces the c. That gives "bx" with the caret at 2; Left takes it to
    // 1 and End back to 2.
    EXPECT_TRUE(Press(input, "GUIInputHome"));
    EXPECT_TRUE(Press(input, "GUIInputDelete"));
    EXPECT_TRUE(Press(input, "GUIInputRight"));
    EXPECT_TRUE(Press(input, "GUIInputInsert"));
    Type(U"x");
    EXPECT_EQ(L"bx", input.GetText());
    EXPECT_TRUE(Press(input, "GUIInputLeft"));
    EXPECT_TRUE(Press(input, "GUIInputEnd"));
    EXPECT_EQ(2u, input.GetCaret());
}

TEST_F(VX5EntityGUIInputTest, ShouldRefuseCharactersThatStandForBrokenText)
{
    VX5EntityGUIInput& input = Input();
    input.Activate();
    // U+FFFD is the Unicode replacement character, which decoders put where the source text was
    // broken.
    EXPECT_EQ(-1, Type(U"\uFFFD"));
    EXPECT_EQ(1, Type(U"\U0001F600"));
    EXPECT_EQ(L"\U0001F600", input.GetText());
    EXPECT_FALSE(input.OnChar(0xDC01));
    EXPECT_EQ(1u, input.GetCaret());
}

TEST_F(VX5EntityGUIInputTest, ShouldShowTypedMarkupAsItsCharacters)
{
    VX5EntityGUIInput& input = Input();
    input.Activate();
    // Parsing this as markup would make a b element and turn the entity into a single ampersand.
    // As character data it stays one node and reads back exactly as typed.
    Type(U"<b>bold</b> &amp;");
    EXPECT_EQ(L"<b>bold</b> &amp;", input.GetText());
    const auto& children = input.GetPageLayout().GetDocument().GetChildren();
    ASSERT_EQ(1u, children.size());
    EXPECT_NE(nullptr, children.front()->AsCData());
}

TEST_F(VX5EntityGUIInputTest, ShouldPutTheCaretAfterASetTextInTheOneTextNode)
{
    VX5EntityGUIInput& input = Input();
    input.SetText(L"set");
    EXPECT_EQ(3u, input.GetCaret());
    EXPECT_EQ(L"set", input.GetPageLayout().GetDocument().GetChildren().front()->AsCData()->text);
}

TEST_F(VX5EntityGUIInputTest, ShouldRefuseAPatternThatDoesNotCompile)
{
    VX5EntityGUIInput& input = Input();
    // The error comes when the pattern is set, not at the first typed character, and the input
    // still accepts a good pattern afterwards.
    EXPECT_THROW(input.SetPattern(L"[unclosed"), VX5Exception);
    input.SetPattern(L"[0-9]*");
    input.Activate();
    // The a is dropped without ending the input, so the 2 after it is still taken.
    Type(U"1a2");
    EXPECT_EQ(L"12", input.GetText());
}

TEST_F(VX5EntityGUIInputTest, ShouldShowACaretTheHeightOfASpaceAtTheLeftOfAnEmptyInput)
{
    VX5EntityGUIInput& input = Input();
    Frame(input);
    const VX5IntRect& caret = input.GetCaretRect();
    EXPECT_EQ(2, caret.right - caret.left);
    // The bar may begin left of the page edge, because it starts one pixel before the place it
    // marks.
    EXPECT_LE(caret.left, 0);
    EXPECT_GT(caret.bottom - caret.top, 0);
    EXPECT_EQ(L"", input.GetText());
}

TEST_F(VX5EntityGUIInputTest, ShouldPlaceABarAfterTheLastCharacterAndCoverTheCharacterInOverwrite)
{
    VX5EntityGUIInput& input = Input(SansFont + "<text>abc</text>");
    input.CaretEnd();
    Frame(input);
    // A copy, so that the place of the bar is still there to compare with after the caret has
    // moved and a second frame has run.
    const VX5IntRect end = input.GetCaretRect();
    EXPECT_EQ(2, end.right - end.left);
    input.CaretLeft();
    input.ToggleOverwrite();
    Frame(input);
    const VX5IntRect over = input.GetCaretRect();
    EXPECT_GT(over.right - over.left, 2);
    // The bar reaches one pixel to each side of the right edge of the c. That edge is therefore
    // end.left + 1, which is where the block over the c must stop.
    EXPECT_EQ(over.right, end.left + 1);
}

TEST_F(VX5EntityGUIInputTest, ShouldScrollALongTextSoThatTheCaretStaysOnThePage)
{
    VX5EntityGUIInput& input = Input(SansFont, 0.1f);
    input.Activate();
    Type(U"a long line of text that is much wider than the field it is typed into");
    Frame(input);
    const VX5PageLayoutTexture& texture = input.GetPageLayout().GetPageTexture();
    const VX5IntRect& caret = input.GetCaretRect();
    // The caret rectangle is measured on the visible page, after scrolling. So the text must have
    // moved left while the caret still lies between 0 and the page width.
    EXPECT_GT(texture.GetScrollPosition().x, 0);
    EXPECT_LE(caret.right, texture.GetSize().x);
    EXPECT_GE(caret.left, 0);
    input.CaretHome();
    Frame(input);
    EXPECT_GE(input.GetCaretRect().left, 0);
    // Going home must undo the scrolling; one pixel is tolerated.
    EXPECT_LE(texture.GetScrollPosition().x, 1);
}

TEST_F(VX5EntityGUIInputTest, ShouldBlinkOnlyWithTheFocus)
{
    VX5EntityGUIInput& input = Input();
    // Time counts towards the blink even without the focus, while the caret stays shown. The phase
    // runs over 1000 units of time: 100 gives 0.1, hidden once focused; 600 gives 0.6, shown; 1100
    // wraps round to 0.1, hidden again.
    Frame(input, 100.0f);
    EXPECT_TRUE(input.IsCaretShown());
    input.Activate();
    EXPECT_FALSE(input.IsCaretShown());
    Frame(input, 500.0f);
    EXPECT_TRUE(input.IsCaretShown());
    Frame(input, 500.0f);
    EXPECT_FLOAT_EQ(0.1f, input.GetBlinkPhase());
    EXPECT_FALSE(input.IsCaretShown());
}

TEST_F(VX5EntityGUIInputTest, ShouldPlaceTheCaretUnderTheCursorAndTakeTheFocusOnAClick)
{
    VX5EntityGUIInput& input = Input(SansFont + "<text>abcdef</text>");
    Frame(input);
    // The cursor on the far right of the field: after the last character.
    const VX5Vector right = input.LocalToScreen(VX5Vector(0.45f, 0.025f));
    app.GetCursorManager().SetCursorPosition(right);
    // No Activate before this: placing the caret must bring the focus by itself. A point beyond
    // the text gives the place after the last character, 6 for "abcdef".
    input.PlaceCaretAtCursor();
    EXPECT_TRUE(input.HasFocus());
    EXPECT_EQ(6u, input.GetCaret());
    input.CaretHome();
    EXPECT_EQ(0u, input.GetCaret());
}

// A caret shader as the sample's flat shader, coloured by the tint.
const char* const CaretShader = R"(<shader>
	<method>
		<cap type="stringlist">vertexversion, 1.1</cap>
		<cap type="stringlist">pixelversion, 1.1</cap>
		<vertexstream>
			<vertexelement type="stringlist">position, position, float3</vertexelement>
		</vertexstream>
		<pass>
			<culling>none</culling>
			<vertexshader language="asm"><![CDATA[vs_1_1
dcl_position v0
m4x4 oPos, v0, c0
]]></vertexshader>
			<vertexconstant type="stringlist">WorldViewProjMat, 0, 4</vertexconstant>
			<pixelshader language="asm"><![CDATA[ps_1_1
mov r0, c0
]]></pixelshader>
			<pixelconstant type="stringlist">Tint, 0, 1</pixelconstant>
		</pass>
	</method>
</shader>)";

TEST_F(VX5EntityGUIInputTest, ShouldPlaceItsCaretSpriteOverTheCaretAndCacheItWithTheCaretShader)
{
    // Written before Input defines the type that names this shader.
    fonts.Folder().Write("resources/shaders/caret.shd", CaretShader);
    // The vertex pools that sprites take their quads from, as the game's start-up makes them.
    app.GetResourceManager()->CreateSharedVB(65536);
    app.GetResourceManager()->CreateSharedVB(VX5EntitySpriteMeshType::VertexFormat, 256);
    // Both versions match the 1.1 that the method in CaretShader asks for.
    app.GetShaderManager()->SetVertexShaderVersion(1, 1);
    app.GetShaderManager()->SetPixelShaderVersion(1, 1);
    VX5EntityGUIInput& input = Input(SansFont + "<text>ab</text><caretshader>caret.shd</caretshader>");
    Frame(input);
    EXPECT_TRUE(input.GetCaretSprite().GetRuntimeType().IsCached());
    const VX5Matrix& world = input.GetCaretSprite().GetWorldMatrix();
    // The sprite must sit exactly where the input worked out its caret, so all sixteen elements
    // are compared.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(input.GetCaretTransform().m[row][column], world.m[row][column]);
    EXPECT_GT(world.m[0][0], 0.0f);
    EXPECT_TRUE(input.Draw());
}

TEST_F(VX5EntityGUIInputTest, ShouldRefuseACaretItCannotCache)
{
    // Without a vertex pool to take its quad from, the caret cannot be drawn with any shader.
    GUIFontTestApplication bare{fonts, 800, 600, false};
    fonts.Folder().Write("resources/shaders/nomethod.shd", "<shader></shader>");
    bare.Define(EntityXML("guiinput", "bare", SansFont + "<caretshader>nomethod.shd</caretshader>"));
    auto* input = dynamic_cast<VX5EntityGUIInput*>(bare.Add("guiinput", "bare"));
    ASSERT_NE(nullptr, input);
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked as well.
    try
    {
        // The caret is cached in the first frame, so defining and adding the input succeed even
        // with a shader that has no method.
        Frame(*input);
        FAIL() << "the caret was cached";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Could not cache input caret.", error.GetMessage());
    }
}

TEST_F(VX5EntityGUIInputTest, ShouldSizeTheEmFromTheHeightAndThePadding)
{
    // Padding is given in ems, so the em depends on itself: 0.05 of 600 is 30 pixels, and 30 / (1
    // + 0.5 + 0.5) is 15.
    VX5EntityGUIInput& input = Input(SansFont + "<padding type=\"stringlist\">0, 0.5, 0, 0.5</padding>");
    // 0.05 of 600 pixels, shared by the em and the top and right padding of half an em each.
    EXPECT_EQ(15, input.GetPageLayout().GetPageTexture().GetEmHeight());
}
} // namespace
