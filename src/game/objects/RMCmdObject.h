// RMCmdObject: the base of the selectable, commandable world objects, as far as the running game needs it.
#pragma once

#include "game/world/RMWorldObject.h"

#include <cstdint>
#include <string>

class RMObjectTag;
class VX5EntityGUIWindow;

/*
 Stands in for the commandable object until the commandable objects are built: the script tag by
 which scripts, quest texts and links name the object, the owner and override faction indexes
 (all ones means none), the fog flags hidden and seen, the selected and hover flags, and the
 handle of its own entry in the game's list of its kind, which the spatial lists set when they
 add it, and its sight radius (0 until set: it sees nothing). A commandable object is of kinds 0
 and 1.

 Group links: an object without any follows no chain (it is its own end) and occupies no slot.
 Its camera focus is the animated jump to its position keeping the camera's view.

 The refresh mask is the process's one mask of pending command-panel refreshes.
*/
class RMCmdObject : public RMWorldObject
{
public:
    static constexpr uint32_t NoFaction = 0xFFFFFFFFu;

    using RMWorldObject::RMWorldObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindCmdObject || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCmdObject; }

    // The last object reached by following the group links of the direction; the object itself
    // when it has none.
    virtual RMCmdObject* FollowLinkChain(uint32_t) { return this; }
    // Whether any group link of the direction is live.
    virtual bool IsSlotOccupied(uint32_t) const { return false; }
    // Moves the strategy camera to the object: an animated jump keeping the camera's view.
    virtual void FocusCamera();
    // The object's per-frame hook for its object tag: title, portrait slot and display state.
    // The stand-in leaves the tag as it is.
    virtual void BuildProgressTooltip(RMObjectTag&) {}
    // Where the object's tag of that size stands in the scene window, in the window's units; the
    // stand-in has no projection and answers (0, 0).
    virtual void GetTagPosition(VX5Vector& out, const VX5EntityGUIWindow&, const VX5Vector&) const { out = VX5Vector(); }
    // The point a command of that number aims at on the object; the stand-in answers its position.
    virtual VX5Vector GetAnchorPoint(int32_t) const
    {
        VX5Vector position;
        return GetPosition(position);
    }

    static uint32_t GetRefreshMask() { return s_refreshMask; }
    static void RaiseRefreshMask(uint32_t bits) { s_refreshMask |= bits; }
    static void SetRefreshMask(uint32_t mask) { s_refreshMask = mask; }

    // The controlling faction: the override unless it is none, else the owner.
    virtual uint32_t GetEffectiveId() const { return m_overrideFaction != NoFaction ? m_overrideFaction : m_faction; }

    // Whether the point lies strictly within the sight radius of the object's position.
    bool SeesPoint(const VX5Vector& point) const
    {
        VX5Vector position;
        GetPosition(position);
        return VX5Vector::DistanceSquared(position, point) < m_sightRadius * m_sightRadius;
    }
    float GetSightRadius() const { return m_sightRadius; }
    void SetSightRadius(float radius) { m_sightRadius = radius; }

    const std::wstring& GetScriptTag() const { return m_scriptTag; }
    void SetScriptTag(const std::wstring& tag) { m_scriptTag = tag; }
    uint32_t GetFaction() const { return m_faction; }
    void SetFaction(uint32_t faction) { m_faction = faction; }
    uint32_t GetOverrideFaction() const { return m_overrideFaction; }
    void SetOverrideFaction(uint32_t faction) { m_overrideFaction = faction; }
    bool IsHidden() const { return m_hidden; }
    bool IsSeen() const { return m_seen; }
    // The fog update's two flags: hidden now, and seen at least once.
    void SetFogFlags(bool hidden, bool seen)
    {
        m_hidden = hidden;
        m_seen = seen;
    }
    void SetSelectedFlag() { m_selected = true; }
    void ClearSelectedFlag() { m_selected = false; }
    void SetHoverFlag() { m_hover = true; }
    void ClearHoverFlag() { m_hover = false; }
    bool IsSelected() const { return m_selected; }
    bool IsHovered() const { return m_hover; }

    // The entry in the game's list of the object's kind; empty while it is in none.
    const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& GetListLink() const { return m_listLink; }
    void SetListLink(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& link) { m_listLink = link; }

private:
    std::wstring m_scriptTag;
    uint32_t m_faction = 0;
    uint32_t m_overrideFaction = NoFaction;
    bool m_hidden = false;
    bool m_seen = false;
    bool m_selected = false;
    bool m_hover = false;
    float m_sightRadius = 0.0f;
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_listLink;
    inline static uint32_t s_refreshMask = 0;
};
