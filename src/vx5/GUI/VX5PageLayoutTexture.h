// VX5PageLayoutTexture: a mark-up document laid out into lines on a page of pixels, measured, queried and rendered.
#pragma once

#include "vx5/2d/VX5PageTexture.h"
#include "vx5/GUI/VX5PageLayoutAnchor.h"
#include "vx5/VX5FontDesc.h"
#include "vx5/types/VX5Point.h"
#include "vx5/types/VX5Rect.h"
#include "vx5/xml/VX5XMLCDataText.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <list>
#include <string>

class VX5App;
class VX5EntityGUIPageLayout;

/*
 Holds one mark-up document and lays it out on a page of a given pixel size. Every job is a
 policy run through the same walk (LayoutPolicy): rendering the page, measuring the text, finding
 the rectangle of a character and the character under a point. Because all of them walk the whole
 text from its start with the same rules, they agree on every line break and position; nothing of
 a pass carries over to the next except the sized fonts with their glyph caches and the anchors
 of the last render.

 All sizes and positions are whole pixels. A point (x, y) of the laid-out text shows at texture
 pixel (x - scroll x, y - scroll y). Setters that change the layout mark it changed; a render is
 due while changed is set, and passes other than rendering never clear it.

 The page is rendered into a dynamic A8R8G8B8 texture of the texture size, made through the
 application's resource manager by the first Update after a size is set and made again when the
 size changes or the device texture is gone. A render locks its level 0 and draws into it at the
 lock's pitch; when the texture cannot be made or locked, changed stays set and the next Update
 tries again.

 The default style must name a font family before any pass. Font errors, and the mark-up's value
 errors, end a pass and leave it as an exception; changed then stays set.
*/
class VX5PageLayoutTexture
{
public:
    class LayoutPolicy;
    class MeasurePolicy;
    class RenderPolicy;
    class FindRectOfCharPolicy;
    class FindCharAtPosPolicy;

    explicit VX5PageLayoutTexture(VX5App* application);
    VX5PageLayoutTexture(const VX5PageLayoutTexture&) = delete;
    VX5PageLayoutTexture& operator=(const VX5PageLayoutTexture&) = delete;
    ~VX5PageLayoutTexture();

    // When the page size differs: store it, compute the texture size, and mark changed.
    void SetSize(const VX5Point& pageSize);
    const VX5Point& GetSize() const { return m_pageSize; }
    const VX5Point& GetTextureSize() const { return m_textureSize; }
    // Whether texture sides are rounded up to powers of two (the device cannot take other
    // sizes); off by default. A texture of another size is dropped, to be made anew.
    void SetRequiresPowerOfTwo(bool required);
    bool GetRequiresPowerOfTwo() const { return m_requiresPowerOfTwo; }

    // When the tree differs from the document: forgets the hovered link and the anchors, copies
    // the tree in, marks changed and answers true; else answers false.
    bool SetDocument(const VX5XMLTree& document);
    // The document, for editing in place; call MarkChanged afterwards.
    VX5XMLTree& GetDocument() { return m_document; }
    const VX5XMLTree& GetDocument() const { return m_document; }
    // Forgets the hovered link and the anchors, and marks changed.
    void MarkChanged();
    bool IsChanged() const { return m_changed; }

    void SetFont(const VX5FontDesc& style);
    const VX5FontDesc& GetFont() const { return m_defaultStyle; }
    // The default style's em height (no change mark).
    void SetEmHeight(int32_t pixels) { m_defaultStyle.emHeight = pixels; }
    int32_t GetEmHeight() const { return m_defaultStyle.emHeight; }
    // When it differs: store, mark changed, answer true.
    bool SetScrollPosition(const VX5Point& position);
    const VX5Point& GetScrollPosition() const { return m_scrollPosition; }
    void SetWrap(bool wrap);
    bool GetWrap() const { return m_wrap; }
    void SetMargins(const VX5IntRect& margins);
    const VX5IntRect& GetMargins() const { return m_margins; }
    void SetFirstLineByAscent(bool byAscent) { m_firstLineByAscent = byAscent; }
    bool GetFirstLineByAscent() const { return m_firstLineByAscent; }
    void SetCollapseWhiteSpace(bool collapse) { m_collapseWhiteSpace = collapse; }
    bool GetCollapseWhiteSpace() const { return m_collapseWhiteSpace; }
    void SetImageHost(VX5EntityGUIPageLayout* host) { m_imageHost = host; }
    VX5EntityGUIPageLayout* GetImageHost() const { return m_imageHost; }

    // When the page has no zero side: makes the texture when it is missing (which marks changed),
    // then renders when changed is set and clears changed once the page is drawn.
    void Update(float frameTime);
    // The laid-out text's size: the widest line plus both margins, and the bottom of the last
    // line plus the bottom margin. Wrap false lays every paragraph out unbroken.
    VX5Point Measure(bool wrap);
    VX5Point Measure() { return Measure(m_wrap); }
    // Finds the link under a point (texture pixels) among the anchors of the last render; a
    // change of the hovered link marks changed.
    void UpdateHover(const VX5Point& point);
    // The link element under the pointer, or null.
    const VX5XMLTree* GetHoveredLink() const { return m_hoveredLink; }
    // The first link whose "id" is id: its element and the union of its rectangles (text
    // coordinates); false when no link of the last render has that id.
    bool FindElementRect(const std::wstring& id, const VX5XMLTree*& element, VX5IntRect& rect) const;
    // The rectangle in texture pixels of the character at that address in the document's text.
    // Raises VX5XMLException "Could not find character with FindRectOfCharPolicy." when that
    // character is not laid out.
    VX5IntRect FindRectOfChar(const wchar_t* character);
    // The index in text (the text of one character-data node of the document, that very object)
    // of the character at a point in texture pixels; the length of the text when none is there.
    uint32_t FindCharAtPos(const VX5Point& point, const VX5XMLCDataText& text);

    const std::list<VX5PageLayoutAnchor>& GetAnchors() const { return m_anchors; }
    // The texture the page is rendered into; it holds no resource until the first Update.
    VX5PageTexture& GetTexture() { return m_texture; }
    const VX5PageTexture& GetTexture() const { return m_texture; }
    VX5App* GetApplication() const { return m_application; }

private:
    friend class LayoutPolicy;
    // Drops the texture; the next Update makes it anew.
    void ReleaseTexture() { m_texture.Release(); }
    // The texture size for the page size, rounded up when powers of two are required; a texture
    // of another size is dropped and the page marked changed.
    void FitTexture();
    // Locks the texture, runs the render pass into it and unlocks it (also when the pass
    // raises); false when the lock fails.
    bool Render();

    friend class RenderPolicy;

    VX5App* m_application;
    VX5Point m_pageSize;
    VX5Point m_textureSize;
    VX5Point m_scrollPosition;
    VX5IntRect m_margins;
    VX5XMLTree m_document;
    bool m_changed = false;
    bool m_wrap = true;
    bool m_collapseWhiteSpace = true;
    bool m_firstLineByAscent = false;
    bool m_requiresPowerOfTwo = false;
    VX5FontDesc m_defaultStyle;
    const VX5XMLTree* m_hoveredLink = nullptr;
    VX5EntityGUIPageLayout* m_imageHost = nullptr;
    std::list<VX5PageLayoutAnchor> m_anchors;
    VX5PageTexture m_texture;
};
