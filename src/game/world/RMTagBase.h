// RMTagBase: a label of the game scene made of nine GUI windows: background, icon, arrow, text, progress bar,
// two buttons and two gears.
#pragma once

#include "game/world/RMTooltipRecord.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <string>

class RMApp;
class RMEntityGameScene;
class RMGame;
class VX5EntityGUIWindow;

/*
 The base of the game scene's tags. A tag creates its nine parts from the game's nine tag
 specifications, as children named "Tag" of the scene window's child "Items", at one depth drawn
 at random (background a little behind, icon and arrow a little in front), and places them every
 frame around its position, the centre of its icon, in the units of the scene window. A part
 that cannot be created (an empty specification, or a type the entity manager does not have,
 which the log names) stays null and the tag works with the others; the arrow and the two
 buttons are never shown.

 The values a part's shader reads ("WindowColour", "PortraitSlot", "MaskSlot", "GUILight") go to
 the part's own shader parameters, which it hands its shader when it draws; the windows
 themselves are placed, shown, hidden, turned and faded through the window tree.

 The game scene owns its tags: it creates them, updates them every frame and deletes those that
 are done. Destroying a tag lets its parts' resources go and takes the parts out of "Items".
 Main thread only.
*/
class RMTagBase
{
public:
    enum Part : uint32_t
    {
        Background,
        Icon,
        Arrow,
        Text,
        ProgressBar,
        CloseButton,
        SetButton,
        LargeGear,
        SmallGear,
        PartCount
    };
    static constexpr uint32_t ObjectTagKind = 0;
    static constexpr uint32_t NewsTagKind = 1;
    using Vector4 = std::array<float, 4>;

    RMTagBase(uint32_t kind, VX5EntityGUIWindow* window);
    RMTagBase(const RMTagBase&) = delete;
    RMTagBase& operator=(const RMTagBase&) = delete;
    virtual ~RMTagBase();

    // Creates the parts under "Items" (none when the scene has no "Items"); answers 1.
    virtual uint32_t Create();
    // Places and shows the icon; the kinds place the rest. Frame milliseconds.
    virtual void Update(float frameTime);
    virtual bool IsFlashing() const { return false; }
    // The shared news-tag tooltip record with an empty text; its value and flag stay as they are.
    virtual RMTooltipRecord& BuildTooltip();
    // Whether the screen point lies on the icon (asked only when it is a sprite), else whether it
    // lies on the background.
    bool HitTest(const VX5Vector& screenPoint) const;

    uint32_t GetKind() const { return m_kind; }
    bool IsDone() const { return m_done; }
    void SetDone(bool done) { m_done = done; }
    VX5MacroString& GetTitle() { return m_title; }
    const VX5MacroString& GetShownText() const { return m_shownText; }
    uint32_t GetPortraitSlot() const { return m_portraitSlot; }
    void SetPortraitSlot(uint32_t slot) { m_portraitSlot = slot; }
    uint32_t GetMaskSlot() const { return m_maskSlot; }
    void SetMaskSlot(uint32_t slot) { m_maskSlot = slot; }
    uint32_t GetDisplayState() const { return m_displayState; }
    void SetDisplayState(uint32_t state) { m_displayState = state; }
    float GetProgress() const { return m_progress; }
    void SetProgress(float progress) { m_progress = progress; }
    const VX5Vector& GetPosition() const { return m_position; }
    float GetIconSize() const { return m_iconSize; }
    float GetTextHeight() const { return m_textHeight; }
    float GetTextWidth() const { return m_textWidth; }
    const Vector4& GetColour() const { return m_colour; }
    VX5EntityGUIWindow* GetPart(Part part) const { return m_parts[part]; }
    VX5EntityGUIWindow* GetWindow() const { return m_window; }
    // The part's own shader vector of that name, or null.
    const Vector4* GetPartVector(Part part, const std::string& name) const;

protected:
    RMApp* GetApplication() const { return m_application; }
    RMGame* GetGame() const;
    RMEntityGameScene* GetGameScene() const;
    void SetPartVector(Part part, const std::string& name, const Vector4& value);
    void SetPosition(const VX5Vector& position) { m_position = position; }
    void SetSizes(float iconSize, float textHeight, float textWidth);
    void SetTextWidth(float width) { m_textWidth = width; }
    void SetColour(const Vector4& colour) { m_colour = colour; }
    // The text part shows the title: expanded into it when it differs from what it shows.
    // Answers whether it changed.
    bool RefreshText();
    // Shows or hides the part (nothing for a part that does not exist).
    void Show(Part part, bool visible, bool disabled, float alpha);

private:
    VX5MacroString m_title;
    RMApp* m_application;
    VX5EntityGUIWindow* m_window;
    uint32_t m_kind;
    bool m_done = false;
    VX5MacroString m_shownText;
    uint32_t m_portraitSlot = 0;
    uint32_t m_maskSlot = 0;
    std::array<VX5EntityGUIWindow*, PartCount> m_parts{};
    VX5Vector m_position;
    float m_iconSize = 0.075f;
    float m_textHeight = 0.075f;
    float m_textWidth = 0.15f;
    Vector4 m_colour = {0.0f, 0.0f, 0.0f, 0.45f};
    float m_progress = 0.0f;
    uint32_t m_displayState = 2;
    VX5EntityGUIWindow* m_items = nullptr;
};
