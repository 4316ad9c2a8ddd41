// VX5EntityGUIPageLayout: construction, texts, page sizing, layout, hover, images and variables.
#include "vx5/GUI/VX5EntityGUIPageLayout.h"

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIScrollBarType.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5DebugTrace.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace
{
// Shows marked-up text as a scrollable page with clickable links, inline images and an optional
// pair of scroll bars. SetText and SetString hand the document to the page texture and mark the
// layout dirty; UpdateLayout then sizes the page, measures the text and decides on the bars. Think
// lays out first, couples the bars to the scroll position, finds the link under the cursor and
// renders the page, which Draw puts on screen through a sprite. A text that fails to lay out sets
// a flag that stops further attempts until the text is replaced or invalidated. Input bound in
// Initialize reaches the link callback and the scroll methods.
VX5EntityGUIPageLayout::AnchorCallback& DefaultAnchorCallback()
{
    // A function-local static is built on first use, so a page created or a callback set during
    // static initialization still finds it constructed.
    static VX5EntityGUIPageLayout::AnchorCallback callback;
    return callback;
}

float EvaluateWith(const VX5ExpressionNode* expression, VX5ExpressionVarResolver* resolver)
{
    // A missing expression counts as 0, so padding that is not given takes up no pixels.
    return expression ? expression->Evaluate(resolver, nullptr) : 0.0f;
}

// Pixels of a clip-space point on a screen of that size (y grows downwards).
VX5Vector ClipToPixels(const VX5Vector& point, float width, float height)
{
    // On an 800 by 600 screen the point (0.5, 0.5) gives x = (800 + 400) / 2 = 600 and y = (600 -
    // 300) / 2 = 150.
    return VX5Vector((width + width * point.x) / 2.0f, (height + height * (point.y * -1.0f)) / 2.0f);
}

// part / whole for the bars; 0 for an empty whole (a text of no size has nothing to scroll).
float Ratio(float part, int32_t whole)
{
    return whole > 0 ? part / static_cast<float>(whole) : 0.0f;
}

// A pixel count that holds in 32 bits, cut there.
int32_t Truncate(double value)
{
    // The negated comparison also catches NaN, which compares false with everything and so comes
    // out as the smallest value. Casting NaN or an out-of-range number to an integer would be
    // undefined behaviour.
    if (!(value > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// Page textures take the sides the device can make: powers of two when it takes no others. Read
// at start and each frame, so a reset onto a device of other capabilities is followed.
void FollowDeviceTextureSizes(const VX5App* application, VX5PageLayoutTexture& texture)
{
    // Without a display or device the texture keeps the setting it has.
    const VX5Display* const display = application != nullptr ? application->GetDisplay() : nullptr;
    if (display != nullptr && display->GetDevice() != nullptr)
        texture.SetRequiresPowerOfTwo(PlatformTexturesNeedPowerOfTwo(display->GetDevice()->GetCaps()));
}
} // namespace

// Pages take this callback in their constructor, so it has to be set before the pages that should
// use it are created.
void VX5EntityGUIPageLayout::SetDefaultAnchorCallback(AnchorCallback callback)
{
    DefaultAnchorCallback() = std::move(callback);
}

const VX5EntityGUIPageLayout::AnchorCallback& VX5EntityGUIPageLayout::GetDefaultAnchorCallback()
{
    return DefaultAnchorCallback();
}

// Builds what the type alone determines: font, wrapping, the scroll bars and the text from the
// string table. The em size starts as NaN, which is equal to nothing, so the first SetEmSize gets
// past its test for an unchanged value. The image window and the input bindings wait for
// Initialize.
VX5EntityGUIPageLayout::VX5EntityGUIPageLayout(VX5EntityGUIPageLayoutType* type)
    : VX5EntityGUIElement(type), m_pageType(type), m_texture(type->GetApplication()),
      m_anchorCallback(DefaultAnchorCallback()), m_emSize(std::numeric_limits<float>::signaling_NaN()),
      m_sprite(type->GetApplication(), nullptr)
{
    m_texture.SetFont(type->GetFont());
    m_texture.SetWrap(type->GetWrap());
    if (VX5EntityManager* const entities = GetApplication() ? GetApplication()->GetEntityManager() : nullptr)
    {
        for (auto [spec, bar] : {std::pair{&type->GetVertBar(), &m_verticalBar},
                                 std::pair{&type->GetHorzBar(), &m_horizontalBar}})
        {
            // A spec that names neither a type nor a class means that this bar is not wanted.
            if (spec->typeName.empty() && spec->className.empty())
                continue;
            // The entity made may be of another kind than a scroll bar. The cast then yields null
            // and the entity is deleted here, since no parent has taken it.
            VX5EntityBase* const entity = entities->AddEntityFromSpec(*spec, VX5EntityGUIScrollBarType::ClassId);
            *bar = dynamic_cast<VX5EntityGUIScrollBar*>(entity);
            if (*bar)
                AddChild(*bar, std::string(), 0.0f);
            else
                delete entity;
        }
    }
    // Bars are laid out, coupled and drawn as a pair: with one of them missing, the page behaves
    // as one without bars.
    m_hasBars = m_verticalBar && m_horizontalBar;
    if (m_hasBars)
    {
        // Hidden until UpdateLayout has measured the text and knows which bars are needed.
        m_verticalBar->SetVisible(false);
        m_horizontalBar->SetVisible(false);
    }
    if (!type->GetStringName().empty())
        SetText(VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(type->GetStringName())),
                true);
    m_texture.SetFirstLineByAscent(type->GetFirstLineCorrect());
}

// Undoes Initialize. The input handlers capture this element, so they are released first; then the
// texture loses its image host, before the window that holds the images is destroyed.
VX5EntityGUIPageLayout::~VX5EntityGUIPageLayout()
{
    for (VX5InputCallbackHandle& callback : m_callbacks)
        callback.Release();
    m_texture.SetImageHost(nullptr);
    // The image window's type is this element's own: the window goes before it.
    if (m_imageWindow)
        DestroyChild(m_imageWindow);
    m_imageWindow = nullptr;
}

// Returns 1 on success and 0 when the base element fails. The image window's type doubles as the
// mark of a finished set-up: a later call runs the base part again but adds no second window and
// binds no input twice.
uint32_t VX5EntityGUIPageLayout::Initialize()
{
    if (VX5EntityGUIElement::Initialize() != 1)
        return 0;
    if (m_imageWindowType)
        return 1;
    m_imageWindowType = std::make_unique<VX5EntityGUIWindowType>(GetApplication(), nullptr);
    m_imageWindow = new VX5EntityGUIWindow(m_imageWindowType.get());
    AddChild(m_imageWindow, std::string(), 0.0f);
    m_imageWindow->SetDisabled(true);
    if (m_hasBars)
    {
        // The bars start as squares of the type's scale; UpdateLayout stretches them along the
        // page once it shows them.
        const float thickness = m_pageType->GetScale();
        m_verticalBar->Initialize();
        m_horizontalBar->Initialize();
        m_verticalBar->SetSize(thickness, thickness);
        m_horizontalBar->SetSize(thickness, thickness);
        // The click's own arguments are dropped, and a bar that lacks a button is simply left
        // without that control. The scroll method is captured by value because the lambda outlives
        // this block.
        const auto onClick = [this](VX5EntityGUIButton* button, bool (VX5EntityGUIPageLayout::*scroll)())
        {
            if (button != nullptr)
                button->SetOnClick([this, scroll](const auto&...) { (this->*scroll)(); });
        };
        onClick(m_verticalBar->GetAdvanceButton(), &VX5EntityGUIPageLayout::ScrollLineDown);
        onClick(m_verticalBar->GetRecedeButton(), &VX5EntityGUIPageLayout::ScrollLineUp);
        onClick(m_horizontalBar->GetAdvanceButton(), &VX5EntityGUIPageLayout::ScrollLineRight);
        onClick(m_horizontalBar->GetRecedeButton(), &VX5EntityGUIPageLayout::ScrollLineLeft);
    }
    // The expression is evaluated with this element as resolver, so it may refer to the element's
    // own variables.
    SetEmSize(EvaluateWith(m_pageType->GetEmSize(), this));
    FollowDeviceTextureSizes(GetApplication(), m_texture);
    m_texture.SetImageHost(this);
    RegisterCallbacks();
    return 1;
}

// Binds ten inputs: slot 0 for links, slots 1 to 8 for the keys in the table and slot 9 for the
// wheel. Another key in the table needs another slot in m_callbacks, because the wheel takes the
// one after the last key.
void VX5EntityGUIPageLayout::RegisterCallbacks()
{
    VX5App* const application = GetApplication();
    if (application == nullptr)
        return;
    VX5InputManager& input = application->GetInputManager();
    VX5InputCallbackSpec gui(VX5InputOwnerId(this));
    gui.followsCursor = true;
    // The filter accepts the input over a link alone, so a click on plain text is not claimed by
    // this binding.
    gui.filter = [this](const auto&, auto&, VX5WindowIteratorPhase) { return IsOverLink(); };
    gui.onBegin = [this](const auto&, auto&) { return OnPress(); };
    gui.onEnd = [this](const auto&, auto&) { OnClick(); };
    m_callbacks[0].Bind(input, "GUI", gui);

    const struct
    {
        const char* name;
        bool (VX5EntityGUIPageLayout::*scroll)();
    } keys[] = {
        {"GUIUp", &VX5EntityGUIPageLayout::ScrollLineUp},
        {"GUIDown", &VX5EntityGUIPageLayout::ScrollLineDown},
        {"GUILeft", &VX5EntityGUIPageLayout::ScrollLineLeft},
        {"GUIRight", &VX5EntityGUIPageLayout::ScrollLineRight},
        {"GUIPageUp", &VX5EntityGUIPageLayout::ScrollPageUp},
        {"GUIPageDown", &VX5EntityGUIPageLayout::ScrollPageDown},
        {"GUIPageTop", &VX5EntityGUIPageLayout::ScrollToTop},
        {"GUIPageBottom", &VX5EntityGUIPageLayout::ScrollToEnd},
    };
    size_t slot = 1;
    for (const auto& key : keys)
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.filter = [this](const auto&, auto&, VX5WindowIteratorPhase) { return CanScroll(); };
        // Scrolling happens when the input ends, not when it begins. The loop's key goes out of
        // scope with each pass, so its method pointer is copied into the lambda.
        spec.onEnd = [this, scroll = key.scroll](const auto&, auto&) { (this->*scroll)(); };
        m_callbacks[slot++].Bind(input, key.name, spec);
    }
    VX5InputCallbackSpec wheel(VX5InputOwnerId(this));
    wheel.followsCursor = true;
    wheel.filter = [this](const auto&, auto&, VX5WindowIteratorPhase) { return CanScroll(); };
    wheel.onAxis = [this](const auto&, auto&, const VX5InputAxis& axis, float amount)
    { OnScrollAxis(axis.axisId, amount); };
    m_callbacks[slot].Bind(input, "GUIScroll", wheel);
}

// Answers the text and its size and leaves other variables to the base element. Returns 0 for a
// null argument, a failed conversion or an attempt to write the size.
uint32_t VX5EntityGUIPageLayout::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                                 uint32_t mode)
{
    if (!variable || !value)
        return 0;
    switch (variable->GetBuiltInId())
    {
    case VX5ExpressionVar::Text:
    {
        if (mode == ModeRead)
            return ConvertValue(value, kind, &m_text, VX5ValueKindWString);
        std::wstring text;
        // Converted into a local first, so a value that does not convert leaves the shown text as
        // it was.
        if (ConvertValue(&text, VX5ValueKindWString, value, kind) == 0)
            return 0;
        SetText(text, true);
        return 1;
    }
    case VX5ExpressionVar::TextWidth:
    case VX5ExpressionVar::TextHeight:
    {
        if (mode != ModeRead)
            return 0;
        // Asking for the size lays the text out if needed, so an expression gets the size of the
        // current text rather than that of the last frame.
        const VX5Vector size = GetTextSize();
        float answer = variable->GetBuiltInId() == VX5ExpressionVar::TextWidth ? size.x : size.y;
        return ConvertValue(value, kind, &answer, VX5ValueKindFloat);
    }
    default:
        return VX5EntityGUIElement::ResolveVariable(variable, value, kind, mode);
    }
}

void VX5EntityGUIPageLayout::SetText(const std::wstring& markup, bool resetScroll)
{
    std::string utf8;
    VX5EncodeUTF8(markup, utf8);
    // Parsed as content, so that the text can neither close the root nor add another.
    VX5XMLTree document(std::string_view(utf8), true);
    document.SetName(L"text");
    SetString(document, resetScroll);
    // SetString has just filled m_text from the parsed document. Storing the markup afterwards
    // makes the Text variable read back exactly what was set, so this line has to follow that
    // call.
    m_text = markup;
}

// Marks the layout dirty when the texture reports a new document or a moved scroll position, and
// otherwise leaves the finished layout alone. A new document also clears the failure flag, which
// gives a text that replaces a broken one its chance.
void VX5EntityGUIPageLayout::SetString(const VX5XMLTree& document, bool resetScroll)
{
    if (m_texture.SetDocument(document))
    {
        m_layoutDirty = true;
        m_layoutFailed = false;
    }
    if (resetScroll && m_texture.SetScrollPosition(VX5Point(0, 0)))
        m_layoutDirty = true;
    std::ostringstream text;
    document.WriteContent(*text.rdbuf());
    m_text.clear();
    VX5DecodeUTF8(text.str(), m_text);
}

// For changes that affect how the same text is laid out, such as the em size. Unlike setting the
// dirty flag alone, it also lifts an earlier failure, so the text is tried again.
void VX5EntityGUIPageLayout::InvalidateText()
{
    m_layoutDirty = true;
    m_layoutFailed = false;
    m_texture.MarkChanged();
}

// Follows a link by its id, without the cursor. False means that no element has the id; true means
// that one was found, even if there is no callback to tell.
bool VX5EntityGUIPageLayout::ClickLink(const std::wstring& id)
{
    const VX5XMLTree* const element = m_texture.GetDocument().FindChildByAttribute(id, true);
    if (!element)
        return false;
    if (m_anchorCallback)
        m_anchorCallback(AnchorCallbackStruct{this, element});
    return true;
}

// On failure the two outputs are not written, so a caller that ignores the result must preset
// them, as SetEmSize and CursorToPagePixel do with 0.
bool VX5EntityGUIPageLayout::GetScreenSize(float& width, float& height)
{
    // The root window's screen: a scene on the way up answers its own screen resource, which
    // the base scene does not have, and a page inside it must still be sized to the screen.
    VX5RootWindow* const root = GetApplication() ? GetApplication()->GetRootWindow() : nullptr;
    VX5ScreenResource* const screen = root ? root->GetScreenResource() : nullptr;
    if (!screen)
        return false;
    width = static_cast<float>(screen->GetWidth());
    height = static_cast<float>(screen->GetHeight());
    return true;
}

VX5Vector VX5EntityGUIPageLayout::RootSize() const
{
    const VX5RootWindow* const root = GetApplication() ? GetApplication()->GetRootWindow() : nullptr;
    // A root of 1 by 1 stands in when there is none, which keeps the divisions by its size in
    // SizePage and QuadTransform defined.
    return root ? root->GetSize() : VX5Vector(1.0f, 1.0f);
}

// The em size is a fraction of the screen height and the padding is counted in ems. With a height
// of 512, an em size of 0.03125 is 16 pixels, and a padding of 1.5 becomes a margin of 24.
void VX5EntityGUIPageLayout::SetEmSize(float emSize)
{
    if (emSize == m_emSize)
        return;
    m_emSize = emSize;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    GetScreenSize(screenWidth, screenHeight);
    const float emPixels = screenHeight * emSize;
    m_texture.SetEmHeight(Truncate(emPixels));
    const auto& padding = m_pageType->GetPadding();
    const auto margin = [&](size_t index) { return Truncate(EvaluateWith(padding[index].get(), this) * emPixels); };
    // The padding list and the rectangle order their last two sides differently, hence index 3
    // before index 2.
    m_texture.SetMargins(VX5IntRect(margin(0), margin(1), margin(3), margin(2)));
    InvalidateText();
}

// Turns a size in GUI units into whole page pixels and keeps the rounded size in m_pageExtent for
// the sprite and the images. Both directions are measured in screen heights. On a 1024 by 512
// screen with a root of 2 by 1, a width of 0.3 is 153.6 pixels, rounded up to 154; the extent
// becomes 154 * 2 / 1024 = 0.30078125, and the page is 154 pixels wide. Without a usable screen
// size the page stays as it is.
void VX5EntityGUIPageLayout::SizePage(float width, float height)
{
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    if (!GetScreenSize(screenWidth, screenHeight) || screenHeight <= 0.0f || screenWidth <= 0.0f)
        return;
    const float aspect = screenWidth / screenHeight;
    const float widthPixels = screenWidth * width / aspect;
    const float heightPixels = screenHeight * height;
    // Converts the rounded pixels back into GUI units, so the quad drawn covers whole pixels and
    // the page is not stretched by a fraction of one.
    const float roundedWidth = std::ceil(widthPixels) * aspect / screenWidth;
    const float roundedHeight = std::ceil(heightPixels) / screenHeight;
    m_pageExtent = VX5Vector(roundedWidth, roundedHeight);
    const VX5Vector root = RootSize();
    const int32_t pageWidth = Truncate(static_cast<double>(screenWidth) * roundedWidth / root.x);
    const int32_t pageHeight = Truncate(static_cast<double>(screenHeight) * roundedHeight / root.y);
    try
    {
        m_texture.SetSize(VX5Point(pageWidth, pageHeight));
    }
    catch (const VX5Exception& error)
    {
        // Thrown again with the page's size and names added, since the texture's own message
        // cannot tell which page asked for it.
        VX5_THROW(VX5Exception, VX5FormatWString(L"Error creating textures for page layout. Size: %d, %d Ent: %s, Def: %s.\n\n%s",
                                          pageWidth, pageHeight, VX5ToWide(m_pageType->GetSpec().typeName).c_str(),
                                          VX5ToWide(GetName()).c_str(), error.GetMessage().c_str()));
    }
    // Derived again from the screen height of this call, as the screen may have changed since
    // SetEmSize ran.
    m_texture.SetEmHeight(Truncate(screenHeight * m_emSize));
    MapPageToSprite();
}

void VX5EntityGUIPageLayout::MapPageToSprite()
{
    const VX5Point& texels = m_texture.GetTextureSize();
    // A texture without a size has no coordinates to map, and the divisions below need both sides
    // above zero.
    if (texels.x <= 0 || texels.y <= 0)
        return;
    const float width = static_cast<float>(texels.x);
    const float height = static_cast<float>(texels.y);
    const VX5Point& page = m_texture.GetSize();
    // The device puts pixel centres on whole coordinates: half a texel in, each texel's centre
    // lands on a pixel's.
    const float topLeft[2] = {0.5f / width, 0.5f / height};
    // The texture may be larger than the page, so the sprite shows just the page's part of it. A
    // page 300 pixels wide in a texture of 512 runs from 0.5 / 512 to 300.5 / 512.
    const float bottomRight[2] = {(static_cast<float>(page.x) + 0.5f) / width,
                                  (static_cast<float>(page.y) + 0.5f) / height};
    VX5EntitySpriteMeshType& sprite = m_sprite.GetRuntimeType();
    sprite.SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureTopLeft, topLeft);
    sprite.SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureBottomRight, bottomRight);
    if (VX5ShaderManager* const shaders = GetApplication() ? GetApplication()->GetShaderManager() : nullptr)
    {
        VX5ShaderParam* const param = shaders->RegisterParam(SizeReciprocalName, VX5ShaderParamType::Vector, GetParams());
        if (auto* const vector = dynamic_cast<VX5ShaderVectorParam*>(param))
            vector->AccessValue() = {1.0f / width, 1.0f / height, 0.0f, 0.0f};
    }
}

// Reports a missing font once for each element; the check runs every frame and would otherwise
// repeat the message.
bool VX5EntityGUIPageLayout::HasFont()
{
    if (m_texture.GetFont().family)
        return true;
    if (!m_reportedNoFont)
        VX5DebugTrace("Page layout '" + GetName() + "' of type '" + m_pageType->GetSpec().typeName +
                      "' has no font family: its text is not laid out.\n");
    m_reportedNoFont = true;
    return false;
}

void VX5EntityGUIPageLayout::MeasureContent()
{
    // Cleared first, so a missing font or a failed layout leaves a content size of zero, which
    // cannot overflow the page and ask for a bar.
    m_contentSize = VX5Point();
    if (!HasFont() || m_layoutFailed)
        return;
    try
    {
        m_contentSize = m_texture.Measure();
    }
    catch (const VX5Exception& error)
    {
        ReportLayoutFailure(error.what());
    }
    catch (const VX5BadLexicalCast& error)
    {
        ReportLayoutFailure(error.what());
    }
}

// Rendering can fail on a text that measured well, so it has the same handlers as MeasureContent.
// Once the flag is set, both return early.
void VX5EntityGUIPageLayout::RenderPage(float frameTime)
{
    if (!HasFont() || m_layoutFailed)
        return;
    try
    {
        m_texture.Update(frameTime);
    }
    catch (const VX5Exception& error)
    {
        ReportLayoutFailure(error.what());
    }
    catch (const VX5BadLexicalCast& error)
    {
        ReportLayoutFailure(error.what());
    }
}

// The flag set here keeps a broken text from being laid out, and logged, again on every frame.
void VX5EntityGUIPageLayout::ReportLayoutFailure(const std::string& message)
{
    m_layoutFailed = true;
    m_contentSize = VX5Point();
    VX5WriteLog("Page layout '" + GetName() + "' of type '" + m_pageType->GetSpec().typeName +
                "' cannot lay out its text: " + message);
}

// Sizes the page without bars, measures the text, then tries the bars. A bar takes room from the
// page, which can wrap the text differently and make the other bar necessary, so the text is
// measured again after each bar is tried alone. Does nothing while the layout is clean, so callers
// may ask for it freely.
void VX5EntityGUIPageLayout::UpdateLayout()
{
    if (!m_layoutDirty)
        return;
    const float w = GetSize().x;
    const float h = GetSize().y;
    SizePage(std::max(0.0f, w), std::max(0.0f, h));
    MeasureContent();
    if (m_hasBars)
    {
        using Mode = VX5EntityGUIPageLayoutType::BarMode;
        const float b = m_pageType->GetScale();
        const Mode vertical = m_pageType->GetVertBarMode();
        const Mode horizontal = m_pageType->GetHorzBarMode();
        const auto wantsVertical = [&]() {
            // AlwaysOff wins over a text that overflows; AlwaysOn shows the bar even for a text
            // that fits.
            return (m_contentSize.y > m_texture.GetSize().y || vertical == Mode::AlwaysOn) &&
                   vertical != Mode::AlwaysOff;
        };
        const auto wantsHorizontal = [&]() {
            return (m_contentSize.x > m_texture.GetSize().x || horizontal == Mode::AlwaysOn) &&
                   horizontal != Mode::AlwaysOff;
        };
        bool verticalNeeded = false;
        bool horizontalNeeded = false;
        if (wantsVertical())
        {
            verticalNeeded = true;
            // The vertical bar narrows the page. Wrapped text can grow taller by that, and a word
            // or image that just fitted can now be too wide, so the horizontal test below uses new
            // measurements.
            SizePage(w - b, h);
            MeasureContent();
            if (wantsHorizontal())
            {
                SizePage(w - b, h - b);
                horizontalNeeded = true;
            }
        }
        // Tested against the page as the vertical trial left it, so this also covers a text that
        // is too wide without being too tall.
        if (wantsHorizontal())
        {
            horizontalNeeded = true;
            SizePage(w, h - b);
            MeasureContent();
            if (wantsVertical())
            {
                SizePage(w - b, h - b);
                verticalNeeded = true;
            }
        }
        m_verticalBar->SetVisible(verticalNeeded);
        if (verticalNeeded)
        {
            m_verticalBar->SetPosition(m_pageType->GetVertBarLeft() ? 0.0f : w - b, 0.0f);
            m_verticalBar->SetSize(b, horizontalNeeded ? h - b : h);
            // One step of the bar is one line height as a share of the text: with an em of 16
            // pixels and a text 640 pixels high, 16 / 640 = 0.025.
            m_verticalBar->SetStep(Ratio(static_cast<float>(m_texture.GetEmHeight()), m_contentSize.y));
        }
        m_horizontalBar->SetVisible(horizontalNeeded);
        if (horizontalNeeded)
        {
            m_horizontalBar->SetPosition(0.0f, h - b);
            m_horizontalBar->SetSize(verticalNeeded ? w - b : w, b);
            m_horizontalBar->SetStep(Ratio(static_cast<float>(m_texture.GetEmHeight()), m_contentSize.x));
        }
    }
    // The page extent and the room for a left bar may have changed, and UpdateTransform rebuilds
    // the sprite's matrix only when the transform is dirty.
    InvalidateTree();
    // Cleared last: if SizePage throws, the layout stays dirty and the next call tries again.
    m_layoutDirty = false;
}

// Lays out first, because the layout decides which bars are shown and so how much room is left for
// the text.
VX5Vector VX5EntityGUIPageLayout::GetTextAreaSize()
{
    UpdateLayout();
    VX5Vector size = GetSize();
    if (Shows(m_verticalBar))
        size.x -= m_verticalBar->GetSize().x;
    if (Shows(m_horizontalBar))
        size.y -= m_horizontalBar->GetSize().y;
    return size;
}

VX5Vector VX5EntityGUIPageLayout::GetTextAreaOffset()
{
    // Only a vertical bar on the left moves the text; the horizontal bar lies below it.
    if (m_pageType->GetVertBarLeft() && Shows(m_verticalBar))
        return VX5Vector(m_verticalBar->GetSize().x, 0.0f);
    return VX5Vector(0.0f, 0.0f);
}

bool VX5EntityGUIPageLayout::IsInTextArea(const VX5Vector& local)
{
    const VX5Vector offset = GetTextAreaOffset();
    const VX5Vector size = GetTextAreaSize();
    return offset.x <= local.x && local.x <= offset.x + size.x && offset.y <= local.y && local.y <= offset.y + size.y;
}

// Converts the text's pixels into GUI units using the parent's proportions. On a 1024 by 512
// screen with a parent of 2 by 1, a text of 512 by 256 pixels is 1.0 wide and 0.5 high. Zero
// without a screen, a parent or a parent height, which is a divisor here.
VX5Vector VX5EntityGUIPageLayout::GetTextSize()
{
    UpdateLayout();
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    const VX5EntityGUIWindow* const parent = GetParent();
    if (!GetScreenSize(screenWidth, screenHeight) || !parent || parent->GetSize().y == 0.0f)
        return VX5Vector(0.0f, 0.0f);
    return VX5Vector(static_cast<float>(m_contentSize.x) * parent->GetSize().x / parent->GetSize().y / screenWidth,
                     static_cast<float>(m_contentSize.y) / screenHeight);
}

// Gives the visible part of an element in the parent's units, or a default rectangle when the id
// is not found. With a scroll of 100 on a page 200 pixels wide, an element from 250 to 350 shifts
// to 150 to 250 and is cut to 150 to 200; at position 0.1 and size 0.5 that is 0.475 to 0.6.
VX5FloatRect VX5EntityGUIPageLayout::FindElementRect(const std::wstring& id)
{
    const VX5XMLTree* element = nullptr;
    VX5IntRect rect;
    if (!m_texture.FindElementRect(id, element, rect))
        return VX5FloatRect();
    const VX5Point& scroll = m_texture.GetScrollPosition();
    const VX5Point& page = m_texture.GetSize();
    const auto clamp = [](int64_t value, int32_t high) {
        // An element scrolled out of view collapses onto the nearest page edge. The 64-bit
        // difference cannot overflow, and the inner max keeps the upper bound from falling below
        // 0, which std::clamp requires.
        return static_cast<float>(std::clamp<int64_t>(value, 0, std::max(0, high)));
    };
    const float left = clamp(static_cast<int64_t>(rect.left) - scroll.x, page.x);
    const float right = clamp(static_cast<int64_t>(rect.right) - scroll.x, page.x);
    const float top = clamp(static_cast<int64_t>(rect.top) - scroll.y, page.y);
    const float bottom = clamp(static_cast<int64_t>(rect.bottom) - scroll.y, page.y);
    const VX5Vector& position = GetPosition();
    const VX5Vector& size = GetSize();
    const float pageWidth = page.x > 0 ? static_cast<float>(page.x) : 1.0f;
    const float pageHeight = page.y > 0 ? static_cast<float>(page.y) : 1.0f;
    return VX5FloatRect(position.x + size.x * left / pageWidth, position.y + size.y * top / pageHeight,
                        position.x + size.x * right / pageWidth, position.y + size.y * bottom / pageHeight);
}

// Takes ownership of the window. Its size and position arrive as fractions of the page and are
// scaled to GUI units: a width of 0.25 on a page 0.8 wide becomes 0.2.
void VX5EntityGUIPageLayout::AddInlineImage(VX5EntityGUIWindow* window)
{
    std::unique_ptr<VX5EntityGUIWindow> image(window);
    const VX5Vector size(image->GetSize().x * m_pageExtent.x, image->GetSize().y * m_pageExtent.y);
    const VX5Vector position(image->GetPosition().x * m_pageExtent.x, image->GetPosition().y * m_pageExtent.y);
    image->SetSize(size.x, size.y);
    image->SetPosition(position.x, position.y);
    // An image wholly outside the visible page is dropped, as it is when there is no image window;
    // returning here lets the unique_ptr delete it.
    if (!m_imageWindow || position.x + size.x < 0.0f || position.x >= m_pageExtent.x || position.y + size.y < 0.0f ||
        position.y >= m_pageExtent.y)
        return;
    VX5EntityGUIWindow* const added = image.release();
    m_imageWindow->AddChild(added, std::string(), 0.0f);
    added->Think(0.0f);
}

// Empties the image window but keeps the window itself for the next images.
void VX5EntityGUIPageLayout::ClearInlineImages()
{
    if (m_imageWindow)
        m_imageWindow->DestroyAllChildren();
}

// The width a shown left bar takes from the page, or 0. The sprite, the image window and the
// cursor mapping share this value, which keeps the links clickable where they are drawn.
float VX5EntityGUIPageLayout::BarOffset() const
{
    return m_pageType->GetVertBarLeft() && m_hasBars && Shows(m_verticalBar) ? m_pageType->GetScale() : 0.0f;
}

VX5Point VX5EntityGUIPageLayout::CursorToPagePixel()
{
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    GetScreenSize(screenWidth, screenHeight);
    // The position is in the parent's coordinates, so the parent converts it to the screen. The
    // result counts from the visible page's corner, with no scroll added.
    const VX5Vector local(GetPosition().x + BarOffset(), GetPosition().y);
    const VX5Vector topLeft = GetParent() ? GetParent()->LocalToScreen(local) : local;
    const VX5Vector cursor = GetApplication()->GetCursorManager().GetCursorPosition();
    const VX5Vector cornerPixels = ClipToPixels(topLeft, screenWidth, screenHeight);
    const VX5Vector cursorPixels = ClipToPixels(cursor, screenWidth, screenHeight);
    return VX5Point(Truncate(cursorPixels.x - cornerPixels.x), Truncate(cursorPixels.y - cornerPixels.y));
}

VX5Matrix VX5EntityGUIPageLayout::GetRectTransform(const VX5IntRect& rect)
{
    const VX5Point& page = m_texture.GetSize();
    // An empty page has no scale from pixels to units, and dividing by its sides would fail.
    if (page.x == 0 || page.y == 0)
        return VX5Matrix::Identity();
    const VX5Vector& size = GetSize();
    const float pageWidth = static_cast<float>(page.x);
    const float pageHeight = static_cast<float>(page.y);
    const VX5Vector first(size.x * static_cast<float>(rect.left) / pageWidth,
                          size.y * static_cast<float>(rect.top) / pageHeight);
    const VX5Vector last(size.x * static_cast<float>(rect.right) / pageWidth,
                         size.y * static_cast<float>(rect.bottom) / pageHeight);
    return QuadTransform(first, VX5Vector(last.x - first.x, last.y - first.y));
}

// Builds the matrix that places a centred unit quad over a rectangle given by corner and size.
// Clip space is 2 units across and its y grows upwards, hence the factor 2 and the negative y
// scale. With a root of 2 by 1, a size of 0.5 by 0.25 scales by 0.5 and -0.5; a corner at (-1, 1)
// puts the centre at (-0.75, 0.75).
VX5Matrix VX5EntityGUIPageLayout::QuadTransform(const VX5Vector& corner, const VX5Vector& size)
{
    const VX5Vector root = RootSize();
    const VX5Vector scale(size.x * 2.0f / root.x, -(size.y * 2.0f / root.y));
    const VX5Vector screen = LocalToScreen(corner);
    VX5Matrix transform;
    transform.m[0][0] = scale.x;
    transform.m[1][1] = scale.y;
    transform.m[3][0] = screen.x + scale.x / 2.0f;
    transform.m[3][1] = screen.y + scale.y / 2.0f;
    return transform;
}

// The order matters: texture rules come before the layout that sizes the texture, the layout
// before the bars that need its content size, and the bars and hover before rendering, so a scroll
// or a highlighted link appears in the same frame.
void VX5EntityGUIPageLayout::Think(float frameTime)
{
    const VX5ProfilerScope section("VX5EntityGUIPageLayout::Think", __LINE__);
    FollowDeviceTextureSizes(GetApplication(), m_texture);
    VX5EntityGUIElement::Think(frameTime);
    UpdateLayout();
    if (VX5Shader* const shader = m_pageType->GetDrawShader())
        m_sprite.GetRuntimeType().CacheShaderResources(false, shader);
    if (m_hasBars)
        CoupleBars(frameTime);
    // A point far outside the page stands for no cursor, so a page behind a modal window, or one
    // the cursor has left, has no link under it.
    VX5Point hover(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
    if (!IsBlockedByModal() && GetApplication())
    {
        const VX5Vector local = ScreenToLocal(GetApplication()->GetCursorManager().GetCursorPosition());
        if (IsInTextArea(local))
            hover = CursorToPagePixel();
    }
    m_texture.UpdateHover(hover);
    // A fully transparent page skips rendering but still follows the layout, the bars and the
    // cursor.
    if (GetAlpha() > 0.0f)
        RenderPage(frameTime);
    m_sprite.Think(frameTime);
    if (m_imageWindow)
        m_imageWindow->Think(frameTime);
}

// Keeps the bars and the scroll position in step, in both directions. A bar that has moved sets
// the scroll: a value of 0.25 on a text 800 pixels high scrolls to 200. Otherwise the bar follows
// the page: 200 visible pixels of 800 give a thumb of 0.25, and a scroll of 400 gives a value of
// 0.5.
void VX5EntityGUIPageLayout::CoupleBars(float frameTime)
{
    const VX5Point& page = m_texture.GetSize();
    // A bar that moved sets the scroll position (as it stands: no clamp).
    const auto moved = [&](VX5EntityGUIScrollBar& bar, bool vertical)
    {
        if (!bar.TakeChanged())
            return false;
        VX5Point scroll = m_texture.GetScrollPosition();
        (vertical ? scroll.y : scroll.x) =
            Truncate(static_cast<double>(bar.GetValue()) * (vertical ? m_contentSize.y : m_contentSize.x));
        m_texture.SetScrollPosition(scroll);
        return true;
    };
    const auto follow = [&](VX5EntityGUIScrollBar& bar, bool vertical)
    {
        if (moved(bar, vertical))
            return;
        const int32_t content = vertical ? m_contentSize.y : m_contentSize.x;
        const VX5Point& scroll = m_texture.GetScrollPosition();
        // A text of no size shows the whole thumb.
        bar.SetThumbSize(content > 0 ? Ratio(static_cast<float>(vertical ? page.y : page.x), content) : 1.0f);
        bar.SetValue(Ratio(static_cast<float>(vertical ? scroll.y : scroll.x), content));
    };
    follow(*m_verticalBar, true);
    follow(*m_horizontalBar, false);
    m_verticalBar->Think(frameTime);
    m_horizontalBar->Think(frameTime);
    // The bars may have moved during their own Think. Checking again here scrolls the page in this
    // frame instead of the next.
    moved(*m_verticalBar, true);
    moved(*m_horizontalBar, false);
}

// Draws the page and its images clipped to the text area, then the bars. A hidden element counts
// as drawn and returns true.
bool VX5EntityGUIPageLayout::Draw()
{
    if (!IsVisible())
        return true;
    UpdateTransform(true);
    const VX5Vector offset = GetTextAreaOffset();
    const VX5Vector size = GetTextAreaSize();
    const VX5FloatRect area(offset.x, offset.y, offset.x + size.x, offset.y + size.y);
    VX5ShaderManager* const shaders = GetApplication() ? GetApplication()->GetShaderManager() : nullptr;
    VX5DynamicTextureResource* const page = m_texture.GetTexture().GetResource();
    if (shaders)
    {
        SetShaderParams();
        shaders->SetTextureParam(VX5ShaderParamTexClr, page);
    }
    const VX5GUIScissorState previous = SetScissor(true, &area);
    VX5EntityGUIElement::Draw();
    // A page that has no texture yet shows nothing rather than an empty quad.
    VX5Shader* const shader = m_pageType->GetDrawShader();
    if (page && shader)
        m_sprite.Draw(shader, -1);
    // The element draws what it owns itself: the inline images, then its bars.
    if (m_imageWindow)
        m_imageWindow->Draw();
    // The bars lie outside the text area, so the clipping has to end before they are drawn.
    RestoreScissor(previous);
    if (m_hasBars)
    {
        m_verticalBar->Draw();
        m_horizontalBar->Draw();
    }
    return true;
}

// Places the page's quad at its rounded extent and shifts the images with it past a left bar, so
// pictures stay aligned with the text around them.
void VX5EntityGUIPageLayout::UpdateTransform(bool centred)
{
    if (IsTransformDirty())
    {
        const float offset = BarOffset();
        m_sprite.SetWorldMatrix(QuadTransform(VX5Vector(offset, 0.0f), m_pageExtent));
        if (m_imageWindow)
            m_imageWindow->SetPosition(offset, 0.0f);
    }
    VX5EntityGUIElement::UpdateTransform(centred);
}

void VX5EntityGUIPageLayout::SetSize(float width, float height)
{
    if (width == GetSize().x && height == GetSize().y)
        return;
    VX5EntityGUIElement::SetSize(width, height);
    // Marks the layout dirty without lifting a failure: a new size does not mend a text that could
    // not be laid out.
    m_layoutDirty = true;
}

void VX5EntityGUIPageLayout::SetRect(float x, float y, float width, float height)
{
    VX5EntityGUIElement::SetRect(x, y, width, height);
}

void VX5EntityGUIPageLayout::SetPosition(float x, float y)
{
    // An unchanged position returns early, so setting it every frame does not cause a new layout
    // each time.
    if (x == GetPosition().x && y == GetPosition().y)
        return;
    VX5EntityGUIElement::SetPosition(x, y);
    InvalidateTree();
    m_layoutDirty = true;
}

bool VX5EntityGUIPageLayout::OnPress()
{
    Activate();
    return true;
}

// Reports the link under the cursor when the input ends, which need not be the one it began on;
// the link is tested again because the cursor may have left it meanwhile.
void VX5EntityGUIPageLayout::OnClick()
{
    if (m_anchorCallback && m_texture.GetHoveredLink())
        m_anchorCallback(AnchorCallbackStruct{this, m_texture.GetHoveredLink()});
}

// The hovered link dates from the last Think, so the cursor's present position is checked against
// the element as well. Without a callback no link counts, and the click is left to others.
bool VX5EntityGUIPageLayout::IsOverLink()
{
    if (!GetApplication() || !m_anchorCallback || !m_texture.GetHoveredLink())
        return false;
    return ContainsPoint(ScreenToLocal(GetApplication()->GetCursorManager().GetCursorPosition()));
}
