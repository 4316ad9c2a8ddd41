// RMUnitActionLink: a unit's current or next action, which tells the current action's index of players whenever it changes.
#pragma once

class RMEntityUnit;
class RMUnitAction;

/*
 Reads as the action pointer it holds. Every assignment of another action tells the owner's current
 action (RMUnitAction::NotePlayer) which next action the owner now plays into, so that the action's
 index of players (RMUnitActionPlayers) holds every unit that plays it, whatever code moved the unit
 on. Only the pointer is copied between links, never the owner. Main thread only.
*/
class RMUnitActionLink
{
public:
    explicit RMUnitActionLink(RMEntityUnit& owner) : m_owner(owner) {}
    RMUnitActionLink(const RMUnitActionLink&) = delete;
    RMUnitActionLink& operator=(const RMUnitActionLink& other) { return *this = other.m_action; }
    RMUnitActionLink& operator=(RMUnitAction* action);

    RMUnitAction* Get() const { return m_action; }
    operator RMUnitAction*() const { return m_action; }
    RMUnitAction* operator->() const { return m_action; }
    RMUnitAction& operator*() const { return *m_action; }

private:
    RMEntityUnit& m_owner;
    RMUnitAction* m_action = nullptr;
};
