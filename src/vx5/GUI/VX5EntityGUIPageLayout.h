// VX5EntityGUIPageLayout: the widget that shows a marked-up text: its page, scrolling, links and inline images.
#pragma once

#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/Entities/VX5RuntimeEntity.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIScrollBar.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Point.h"
#include "vx5/types/VX5Rect.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class VX5XMLTree;
class VX5EntityGUIWindowType;

/*
 Shows a mark-up text (a VX5PageLayoutTexture) in the window tree: message logs, tooltips, dialog
 texts. The page's texture is drawn on a sprite quad of the element's own, cut to the text area,
 with the type's shader (or the default GUI shader): "TexClr" is the page texture and the own
 parameter "SizeReciprocal" is (1 / texture width, 1 / texture height, 0, 0). The page is sized to the element in whole screen pixels, the font's em height is a
 fraction of the screen height, margins are given in ems. When the type names both scroll bars,
 they show as the text needs and the text area narrows for them. The pointer lights links up;
 a click on one calls the anchor callback, which every page starts with a copy of the process
 default of (SetDefaultAnchorCallback). Inline images become GUI sprites in a child window of the
 element's own. Scrolling (lines, pages, the wheel) keeps the scroll position inside the text.

 The layout is done again only when something changed it (text, size, position, em size);
 Think does it when needed, and so do the queries that need the layout.

 Texts given as mark-up are parsed as the content of the page's root element "text": a text can
 neither close that element nor add a second one, whatever it holds. A type whose font names no
 family lays nothing out (traced once); a text whose layout fails (an unknown face, a number or
 bool that is none) shows empty until it changes, and the log says why. With both bars, each frame
 the bars follow the scroll position (thumb size and value) and a bar that was moved (its buttons,
 a page or a drag) moves the scroll position; their buttons scroll by a line.
*/
class VX5EntityGUIPageLayout : public VX5EntityGUIElement
{
public:
    // The own shader parameter that holds the reciprocal of the page texture's size.
    static constexpr const char* SizeReciprocalName = "SizeReciprocal";

    // What a clicked link hands to the owner: the page and the link's "a" element.
    struct AnchorCallbackStruct
    {
        VX5EntityGUIPageLayout* page = nullptr;
        const VX5XMLTree* anchor = nullptr;
    };
    using AnchorCallback = std::function<void(const AnchorCallbackStruct&)>;

    // The anchor callback that page layouts made from now on start with; empty at start.
    static void SetDefaultAnchorCallback(AnchorCallback callback);
    static const AnchorCallback& GetDefaultAnchorCallback();

    explicit VX5EntityGUIPageLayout(VX5EntityGUIPageLayoutType* type);
    ~VX5EntityGUIPageLayout() override;

    VX5EntityGUIPageLayoutType* GetType() const override { return m_pageType; }
    // "Text" (written: the mark-up becomes the document, scrolled to the top), "TextWidth" and
    // "TextHeight" (read: GetTextSize); the element's variables otherwise.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    void Think(float frameTime) override;
    bool Draw() override;
    uint32_t Initialize() override;
    void UpdateTransform(bool centred) override;
    void SetSize(float width, float height) override;
    void SetRect(float x, float y, float width, float height) override;
    void SetPosition(float x, float y) override;

    // Makes the element and its ancestors focused; answers true.
    virtual bool OnPress();
    // Calls the anchor callback with the hovered link, when both exist.
    virtual void OnClick();
    // Whether the pointer is over the element and over a link, and a callback is set.
    virtual bool IsOverLink();

    // The mark-up text becomes the page's document (see the class comment); raises the XML
    // reader's error for a text that is not well-formed, keeping the document shown.
    void SetText(const std::wstring& markup, bool resetScroll = true);
    // A copy of the document becomes the page's (its root is kept as it is).
    void SetString(const VX5XMLTree& document, bool resetScroll);
    void SetTextSimple(const VX5XMLTree& document) { SetString(document, true); }
    // The text last given, as mark-up.
    const std::wstring& GetText() const { return m_text; }
    // The texture's document, for editing in place; call InvalidateText afterwards.
    VX5XMLTree& GetDocument() { return m_texture.GetDocument(); }
    void InvalidateText();
    // A click on the first element of the document whose "id" is id, as if the pointer were on
    // it: the anchor callback with that element; false when there is none.
    bool ClickLink(const std::wstring& id);
    void SetAnchorCallback(AnchorCallback callback) { m_anchorCallback = std::move(callback); }
    const AnchorCallback& GetAnchorCallback() const { return m_anchorCallback; }

    // The em height as a fraction of the screen height; sets the font's em height and the margins.
    void SetEmSize(float emSize);
    // Sizes the page to (width, height) in window units, rounded up to whole screen pixels.
    void SizePage(float width, float height);
    // Lays the page out again when something changed it: sizes, measures, places the bars.
    void UpdateLayout();
    // The element's size less the visible bars.
    VX5Vector GetTextAreaSize();
    // Where the text area starts in the element: right of a visible left bar.
    VX5Vector GetTextAreaOffset();
    bool IsInTextArea(const VX5Vector& local);
    // The text's size in window units of a parent that spans the screen.
    VX5Vector GetTextSize();
    // The rectangle of the link whose "id" is id, in the parent's coordinates; (0, 0, 0, 0) when
    // no link has it; cut to the page.
    VX5FloatRect FindElementRect(const std::wstring& id);
    // Places an inline image made by the render (its size and position given as fractions of the
    // page) in the image window, or destroys it when it lies outside the page.
    void AddInlineImage(VX5EntityGUIWindow* window);
    // Removes the images of the previous render.
    void ClearInlineImages();
    // The pointer's position in page pixels.
    VX5Point CursorToPagePixel();
    // The world transform (clip space, row vectors) that lays a unit quad centred on the origin
    // over that rectangle of the page (page pixels) on the screen; identity for an empty page.
    VX5Matrix GetRectTransform(const VX5IntRect& rect);

    // Clamps and applies a scroll position; answers whether it changed.
    bool SetScrollPosition(const VX5Point& position);
    bool ScrollLineUp();
    bool ScrollLineDown();
    bool ScrollLineLeft();
    bool ScrollLineRight();
    bool ScrollPageUp();
    bool ScrollPageDown();
    bool ScrollToTop();
    // To (0, bottom of the text); answers whether it changed.
    bool ScrollToEnd();
    // Whether scrolling input is taken: the type allows it and a bar is visible.
    bool CanScroll();
    // The wheel: direction 1 scrolls down, 2 up, by truncate(line step × amount).
    void OnScrollAxis(uint32_t direction, float amount);

    VX5PageLayoutTexture& GetPageTexture() { return m_texture; }
    const VX5Point& GetContentSize() const { return m_contentSize; }
    const VX5Vector& GetPageExtent() const { return m_pageExtent; }
    bool HasBars() const { return m_hasBars; }
    VX5EntityGUIScrollBar* GetVerticalBar() const { return m_verticalBar; }
    VX5EntityGUIScrollBar* GetHorizontalBar() const { return m_horizontalBar; }
    VX5EntityGUIWindow* GetImageWindow() const { return m_imageWindow; }
    // The sprite the page is drawn on, and its own type.
    VX5EntitySpriteMesh& GetSprite() { return m_sprite; }
    VX5EntitySpriteMeshType& GetSpriteType() { return m_sprite.GetRuntimeType(); }
    bool IsLayoutDirty() const { return m_layoutDirty; }

private:
    // The screen's size in pixels; false without a screen.
    bool GetScreenSize(float& width, float& height);
    VX5Vector RootSize() const;
    float BarOffset() const;
    void MeasureContent();
    // Whether the default style names a family; a page without one lays nothing out (a content
    // error, traced once).
    bool HasFont();
    // Renders the page when it changed, unless its text cannot be laid out.
    void RenderPage(float frameTime);
    // The world transform (clip space) that lays a unit quad centred on the origin over the
    // rectangle of that corner and size in the element's own units.
    VX5Matrix QuadTransform(const VX5Vector& corner, const VX5Vector& size);
    // Shows the page's texel rectangle on the sprite (texel centres on pixel centres) and hands
    // the shader the reciprocal of the texture size.
    void MapPageToSprite();
    // A text that cannot be laid out (an unknown face, a value that is no number or no bool)
    // leaves the page empty until the text changes, and says so once in the log.
    void ReportLayoutFailure(const std::string& message);
    void RegisterCallbacks();
    // The bars follow the scroll position, or move it when they moved (see the class comment).
    void CoupleBars(float frameTime);
    static bool Shows(const VX5EntityGUIWindow* bar) { return bar && bar->IsVisible(); }

    VX5EntityGUIPageLayoutType* m_pageType;
    VX5PageLayoutTexture m_texture;
    std::wstring m_text;
    bool m_hasBars = false;
    VX5Vector m_pageExtent{1.0f, 1.0f};
    VX5Point m_contentSize;
    VX5EntityGUIScrollBar* m_verticalBar = nullptr;
    VX5EntityGUIScrollBar* m_horizontalBar = nullptr;
    std::unique_ptr<VX5EntityGUIWindowType> m_imageWindowType;
    VX5EntityGUIWindow* m_imageWindow = nullptr;
    AnchorCallback m_anchorCallback;
    bool m_layoutDirty = true;
    bool m_reportedNoFont = false;
    bool m_layoutFailed = false;
    float m_emSize;
    VX5RuntimeEntity<VX5EntitySpriteMesh, VX5EntitySpriteMeshType> m_sprite;
    std::array<VX5InputCallbackHandle, 10> m_callbacks;
};
