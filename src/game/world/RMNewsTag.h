// RMNewsTag: the tag that announces an event notice in the column of news above the message log.
#pragma once

#include "game/world/RMGame.h"
#include "game/world/RMTagBase.h"
#include "vx5/VX5InputCallbackHandle.h"

#include <cstdint>

struct VX5InputCallbackBinding;
struct VX5InputCallbackSpec;
class RMEventNotice;

/*
 A news tag: it waits below the screen until the game scene places it, then rises and falls with
 a small bounce into its place in the column above the window "MessageLogBackground" (place 0
 next to it), moving up as the tags below it go. Its title is "Formatting::tagevent" with the
 notice's headline; its colour and icon cells are the notice's.

 While it exists it answers three named inputs: "NewsPrimary" closes the scene's message boxes
 and runs the notice's primary script, "NewsSecondary" runs the secondary script (with close on
 use, either ends the tag), and "NewsHide" lets the game scene take the tag away when the user
 may hide it. Its tooltip names the notice's title, page text and the keys of its command and of
 hiding it. The tag refers to its notice in the game's notice list; the list owns the notice.
*/
class RMNewsTag : public RMTagBase
{
public:
    RMNewsTag(RMGame::NoticeList::iterator notice, float lifetime, bool closeOnUse, bool userMayHide,
              VX5EntityGUIWindow* window);
    ~RMNewsTag() override;

    // The parts, then the three inputs; 0 when the parts could not be made.
    uint32_t Create() override;
    void Update(float frameTime) override;
    RMTooltipRecord& BuildTooltip() override;
    // Lengthens a lifetime above 0 to reach at least days past the game's day counter.
    void ExtendLifetime(float days);

    void OnPrimary(const VX5InputCallbackBinding& binding, VX5InputCallbackSpec& spec);
    void OnSecondary(const VX5InputCallbackBinding& binding, VX5InputCallbackSpec& spec);
    void OnHide(const VX5InputCallbackBinding& binding, VX5InputCallbackSpec& spec);

    RMEventNotice& GetNotice() const { return **m_notice; }
    bool IsPlaced() const { return m_placed; }
    void SetPlaced(bool placed) { m_placed = placed; }
    uint32_t GetStackIndex() const { return m_stackIndex; }
    void SetStackIndex(uint32_t index) { m_stackIndex = index; }
    float GetVelocity() const { return m_velocity; }
    float GetCreationDay() const { return m_creationDay; }
    void SetCreationDay(float day) { m_creationDay = day; }
    float GetLifetime() const { return m_lifetime; }
    bool IsCloseOnUse() const { return m_closeOnUse; }
    bool UserMayHide() const { return m_userMayHide; }
    const VX5InputCallbackHandle& GetInput(uint32_t index) const { return m_inputs[index]; }

private:
    // The owner id of the tag's three inputs.
    uintptr_t InputOwner() const;
    // The vertical move of a placed tag towards its place in the column.
    void Settle(float frameTime, float place);

    RMGame::NoticeList::iterator m_notice;
    bool m_placed = false;
    uint32_t m_stackIndex = 0;
    float m_velocity = 0.0f;
    float m_creationDay = 0.0f;
    float m_lifetime;
    bool m_closeOnUse;
    bool m_userMayHide;
    // "NewsPrimary", "NewsSecondary", "NewsHide".
    VX5InputCallbackHandle m_inputs[3];
};
