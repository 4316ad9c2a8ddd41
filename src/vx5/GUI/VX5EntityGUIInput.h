// VX5EntityGUIInput: the single-line text input of the window tree: its text, caret, scrolling and typed
// characters.
#pragma once

#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/Entities/VX5RuntimeEntity.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIInputType.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/GUI/VX5GUIInputEditor.h"
#include "vx5/VX5InputManager.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Rect.h"

#include <array>
#include <memory>
#include <string>

class VX5EntityGUIPageLayout;
class VX5Shader;
class VX5XMLCData;

/*
 Shows its text through a page layout of its own (one unbroken line, every space kept), which is
 not a child in the tree: it shares the input's parent, place and size, and the input thinks and
 draws it. The text is one character-data node of that page's document, so mark-up typed into it
 shows as typed. Editing follows VX5GUIInputEditor.

 Typed characters come from the input manager's character receiver and are taken only while the
 input has the focus; the key actions "GUIInputLeft", "GUIInputRight", "GUIInputHome",
 "GUIInputEnd", "GUIInputDelete" and "GUIInputInsert" act only then too, so that keys pressed
 for another field never edit this one. A click ("GUI") gives the input the focus and puts the
 caret at the character under the cursor.

 Each Think places the caret (a two-pixel bar at the caret's character, or in overwrite mode the
 whole character) and scrolls the line sideways to keep it visible. A focused input blinks its
 caret once a second, visible in the second half; an unfocused one shows it steadily. The caret
 is a sprite of its own, drawn tinted in the caret colour through the type's caret shader; a type
 that names no caret shader shows the caret as a plain rectangle in that colour, as the other GUI
 sprites show until they draw through shaders. A caret shader that cannot draw the sprite
 raises "Could not cache input caret." from Think.
*/
class VX5EntityGUIInput : public VX5EntityGUIElement
{
public:
    explicit VX5EntityGUIInput(VX5EntityGUIInputType* type);
    ~VX5EntityGUIInput() override;

    VX5EntityGUIInputType* GetType() const override { return m_inputType; }
    // "Text" reads and writes the text (SetText); the element's variables otherwise.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    void Think(float frameTime) override;
    bool Draw() override;
    uint32_t Initialize() override;
    void SetSize(float width, float height) override;
    void SetPosition(float x, float y) override;

    // Replaces the text, puts the caret after it and lays it out again.
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return m_editor.GetText(); }
    // The validation pattern (ECMAScript); raises VX5Exception for one that does not compile.
    void SetPattern(const std::wstring& pattern) { m_editor.SetPattern(pattern); }
    // A typed UTF-16 code unit; answers whether the input took it (never without the focus).
    bool OnChar(uint16_t unit);

    // The key actions, acting whether or not the input has the focus; each answers true.
    bool CaretLeft() { return Edit(&VX5GUIInputEditor::CaretLeft); }
    bool CaretRight() { return Edit(&VX5GUIInputEditor::CaretRight); }
    bool CaretHome() { return Edit(&VX5GUIInputEditor::CaretHome); }
    bool CaretEnd() { return Edit(&VX5GUIInputEditor::CaretEnd); }
    bool DeleteAtCaret() { return Edit(&VX5GUIInputEditor::DeleteAtCaret); }
    bool ToggleOverwrite() { return Edit(&VX5GUIInputEditor::ToggleOverwrite); }
    // Focuses the input and moves the caret to the character under the cursor.
    void PlaceCaretAtCursor();

    uint32_t GetCaret() const { return m_editor.GetCaret(); }
    bool IsOverwrite() const { return m_editor.IsOverwrite(); }
    float GetBlinkPhase() const { return m_blinkPhase; }
    // Whether the caret shows in this frame's Draw.
    bool IsCaretShown() const;
    // The caret's rectangle in page pixels (the page's scroll already applied), from the last Think.
    const VX5IntRect& GetCaretRect() const { return m_caretRect; }
    // The caret's world transform: a unit quad centred on the origin laid over the caret rectangle.
    const VX5Matrix& GetCaretTransform() const { return m_caretTransform; }
    VX5EntityGUIPageLayout& GetPageLayout() const { return *m_page; }
    using CaretSprite = VX5RuntimeEntity<VX5EntitySpriteMesh, VX5EntitySpriteMeshType>;
    CaretSprite& GetCaretSprite() const { return *m_caret; }

private:
    static bool ReceiveCharacter(uint16_t unit, void* context);
    // Runs an editing operation and lays the text out again when it changed something.
    bool Edit(bool (VX5GUIInputEditor::*operation)());
    void InvalidateWhenChanged(uint32_t revisionBefore);
    void RegisterCallbacks();
    // The rectangle of the character at the caret, or of a space for an empty text.
    VX5IntRect FindCaretCharacter();
    // Caret shape and sideways scrolling.
    void PlaceCaret();
    void UpdateEmSize();
    void DrawCaret();
    // The caret as a rectangle of the device's back buffer, cleared to the caret colour.
    void DrawCaretRect();

    VX5EntityGUIInputType* m_inputType;
    std::unique_ptr<VX5EntityGUIPageLayout> m_page;
    VX5XMLCData* m_textNode;
    VX5GUIInputEditor m_editor;
    float m_blinkPhase = 0.0f;
    VX5IntRect m_caretRect;
    VX5Matrix m_caretTransform;
    std::unique_ptr<CaretSprite> m_caret;
    VX5Shader* m_caretShader = nullptr;
    bool m_caretFailureReported = false;
    std::array<VX5InputCallbackHandle, 7> m_callbacks;
    VX5InputManager::CharacterReceiverHandle m_receiver;
};
