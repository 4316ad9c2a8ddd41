// RMBrigade: the army's unit group, as far as the running game's lists and scheduler need it.
#pragma once

#include "RMCmdObject.h"

#include <cstdint>

class RMApp;

/*
 Stands in for the brigade until the brigades are built: a commandable object of kinds 0, 1, 2 and
 4 with the handle of its own entry in the game's brigade list (which the scheduler's bins copy),
 its stored update level (none at first) and its defunct test. Its update is its own periodic
 work; the stand-in does none beyond counting itself in the game scene's brigade updates. A
 brigade is marked deleted when its layer takes it out of play.
*/
class RMBrigade : public RMCmdObject
{
public:
    static constexpr int32_t NoUpdateLevel = -1;

    using RMCmdObject::RMCmdObject;

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindBrigade || kind == 2 || RMCmdObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindBrigade; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    // Counts the update in the game scene's brigade updates of the frame.
    void Update() override;

    // True once the brigade is marked deleted.
    bool IsDefunct() const { return m_deleted; }
    void MarkDeleted() { m_deleted = true; }

    const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& GetBrigadeListLink() const { return m_brigadeListLink; }
    void SetBrigadeListLink(const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& link) { m_brigadeListLink = link; }
    int32_t GetUpdateLevel() const { return m_updateLevel; }
    void SetUpdateLevel(int32_t level) { m_updateLevel = level; }

private:
    VX5Vector m_position;
    bool m_deleted = false;
    VX5PtrListIterTypes::tracked_iterator<RMBrigade> m_brigadeListLink;
    int32_t m_updateLevel = NoUpdateLevel;
};

// The brigade scheduler's delete callback: takes a defunct brigade out of the game's brigade list
// and deletes it.
void DeleteDefunctBrigade(RMApp* application, RMBrigade* brigade);
