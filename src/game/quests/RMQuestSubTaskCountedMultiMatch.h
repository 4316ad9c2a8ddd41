// RMQuestSubTaskCountedMultiMatch: the counted subtasks that match brigades by tag, type and faction.
#pragma once

#include "game/quests/RMQuestSubTaskCounted.h"

#include <string>
#include <vector>

class RMCmdObject;

/*
 The base of the kill and engage kinds: each object the game hands to ConsiderObject counts when
 it is a brigade that a tag names (letter case ignored), or whose type and controlling faction the
 type and faction lists allow (an empty list allows every one); unless "allowincontainer" is set,
 only a brigade that no city or other non-brigade holds counts. Contained objects are considered
 in turn. Scripts see the position of the last match as %LASTMATCHX% and %LASTMATCHY%.
 Loading needs a tag or a faction.
*/
class RMQuestSubTaskCountedMultiMatch : public RMQuestSubTaskCounted
{
public:
    // Complete, once the task and its objective are discovered.
    void Consider() override;
    std::wstring FormatMessage(const std::wstring& text) const override;
    // Raises the string-table text "Num::4574" when neither a tag nor a faction is given.
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    // Counts the object when it matches, then considers its contents. Raises "Error considering
    // multi-match subtask. Faction not found: %s" for a faction name the game does not know.
    void ConsiderObject(RMCmdObject* object);

    float GetLastMatchX() const { return m_lastmatchx; }
    float GetLastMatchY() const { return m_lastmatchy; }
    const std::vector<std::wstring>& GetTargetTags() const { return m_targettag; }

protected:
    bool Matches(RMCmdObject& brigade) const;

    std::vector<std::wstring> m_targettag;
    std::vector<std::string> m_targetfaction;
    std::vector<std::string> m_targettype;
    float m_lastmatchx = 0.0f;
    float m_lastmatchy = 0.0f;
    bool m_allowincontainer = false;
};
