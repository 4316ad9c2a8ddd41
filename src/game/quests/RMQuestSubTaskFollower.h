// RMQuestSubTaskFollower: how a quest subtask follows a world object that tells it of changes.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "game/quests/RMQuestSubTask.h"

#include <algorithm>
#include <cstddef>

/*
 Registers the subtask with one object: as an observer, which the object refreshes after its
 contents, garrison, supplies or trade routes change, and, when asked, as a capture hook, which
 runs after the object changed hands. Each tells the subtask to Consider. The registrations go
 with the follower; an object that has gone first is left alone (the link reads as empty).
*/
class RMQuestSubTaskFollower : private RMCmdObject::Observer
{
public:
    explicit RMQuestSubTaskFollower(RMQuestSubTask& subtask) : m_subtask(subtask) {}
    RMQuestSubTaskFollower(const RMQuestSubTaskFollower&) = delete;
    RMQuestSubTaskFollower& operator=(const RMQuestSubTaskFollower&) = delete;
    ~RMQuestSubTaskFollower() override { Release(); }

    // Follows the object (and no other); with captures also its changes of hands.
    void Follow(const RMCmdObject::Link& object, bool captures)
    {
        Release();
        m_object = object;
        if (!m_object.IsValid())
            return;
        m_object.Get()->observers.push_back(Self());
        if (captures)
        {
            m_hook = m_object.Get()->captureHooks.size();
            m_object.Get()->captureHooks.emplace_back([this](RMCmdObject&) { m_subtask.Consider(); });
        }
    }
    void Release()
    {
        if (RMCmdObject* object = m_object.Get())
        {
            auto& observers = object->observers;
            observers.erase(std::remove(observers.begin(), observers.end(), Self()), observers.end());
            // Emptied, not erased: the positions of the other hooks stay.
            if (m_hook < object->captureHooks.size())
                object->captureHooks[m_hook] = nullptr;
        }
        m_object.Reset();
        m_hook = NoHook;
    }
    RMCmdObject* Get() const { return m_object.Get(); }
    bool IsLive() const { return m_object.IsValid(); }

private:
    static constexpr size_t NoHook = static_cast<size_t>(-1);
    void Refresh() override { m_subtask.Consider(); }
    RMCmdObject::Observer* Self() { return this; }

    RMQuestSubTask& m_subtask;
    RMCmdObject::Link m_object;
    size_t m_hook = NoHook;
};
