// RMObjectTag: the tag that follows a commandable object on the screen: portrait, text, progress bar and two turning gears.
#pragma once

#include "game/world/RMTagBase.h"
#include "vx5/types/VX5PtrListIterTypes.h"

class RMCmdObject;
class RMEntityCommand;
class VX5MacroString;

/*
 An object tag: every frame the object fills in the tag's title, portrait and display state
 (its tag hook) and tells where its tag stands in the scene window; the tag places its icon
 there, shows its text and background while the display state is 0, draws the progress bar and
 turns its two gears with the game's scaled time (so they stand still while the game is paused).
 Every part but the icon's placement takes the game scene's tag alpha. Once the object is gone
 the tag is done and keeps its last position.
*/
class RMObjectTag : public RMTagBase
{
public:
    RMObjectTag(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object, VX5EntityGUIWindow* window);
    ~RMObjectTag() override;

    void Update(float frameTime) override;

    float GetLargeGearAngle() const { return m_largeGearAngle; }
    float GetSmallGearAngle() const { return m_smallGearAngle; }
    RMCmdObject* GetObject() const { return m_object.Get(); }
    // The command whose progress a tag over the object tells of: the pending command when its
    // type shows the target tag, else the current command when its type shows the active tag and
    // was worked on within the last 0.05 game days; null for none.
    static RMEntityCommand* ProgressCommandOf(const RMCmdObject& object);
    // For a holding's tag: the construction, dismantling or siege command whose progress the tag
    // shows, with the tag's mask cleared and the holding's portrait set. Null when there is none,
    // or for any other command, whose common progress tooltip it has then built.
    static const RMEntityCommand* HoldingWorkCommandOf(RMCmdObject& holding, RMObjectTag& tag);
    // The command a progress tooltip shows: the pending command when its type shows the target
    // tag, else the current command when its type shows the active tag; null for none.
    static RMEntityCommand* ShownCommandOf(const RMCmdObject& object);
    // The string index of the STATUS entry of the command type's article; the string table raises
    // for an article without one.
    static uint32_t CommandStatusIndex(const RMEntityCommand& command);
    // Sets %COMMAND% of a progress text to the TITLE entry of the command type's article; a type
    // whose article has no title shows no name.
    static void SetCommandTitle(VX5MacroString& text, const RMEntityCommand& command);

private:
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_object;
    float m_largeGearAngle = 0.0f;
    float m_smallGearAngle = 0.0f;
};
