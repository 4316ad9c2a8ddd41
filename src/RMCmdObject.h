// RMCmdObject: the base of the selectable, commandable world objects, as far as the running game needs it.
#pragma once

#include "RMWorldObject.h"

#include <cstdint>
#include <string>

/*
 Stands in for the commandable object until the commandable objects are built: the script tag by
 which scripts, quest texts and links name the object, the owner and override faction indexes
 (all ones means none), the fog flags hidden and seen, the selected and hover flags, and the
 handle of its own entry in the game's list of its kind, which the spatial lists set when they
 add it. A commandable object is of kinds 0 and 1.
*/
class RMCmdObject : public RMWorldObject
{
public:
    static constexpr uint32_t NoFaction = 0xFFFFFFFFu;

    using RMWorldObject::RMWorldObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindCmdObject || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCmdObject; }

    // The controlling faction: the override unless it is none, else the owner.
    virtual uint32_t GetEffectiveId() const { return m_overrideFaction != NoFaction ? m_overrideFaction : m_faction; }

    const std::wstring& GetScriptTag() const { return m_scriptTag; }
    void SetScriptTag(const std::wstring& tag) { m_scriptTag = tag; }
    uint32_t GetFaction() const { return m_faction; }
    void SetFaction(uint32_t faction) { m_faction = faction; }
    uint32_t GetOverrideFaction() const { return m_overrideFaction; }
    void SetOverrideFaction(uint32_t faction) { m_overrideFaction = faction; }
    bool IsHidden() const { return m_hidden; }
    bool IsSeen() const { return m_seen; }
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
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_listLink;
};
