// RMTooltipChooser: asks the game scene's tooltip providers in order and answers the first record.
#pragma once

#include "vx5/types/VX5Vector.h"

class RMCmdObject;
class RMEntityCommand;
class RMEntityGameScene;
class RMGame;
struct RMTooltipRecord;

/*
 Decides once a frame what the cursor points at: the context wheel, the HUD (portraits, the
 select bar, open dialogs, HUD buttons, the resource rows, stat texts and buff icons of the details
 panel, command slots, and news tags unless the cursor is over a dialog) and then the world (the
 wheel's refused command, the highlighted object, a container hint, a hovered quest task), in this
 order of priority; the first provider that answers ends the search. The record answered belongs to the
 provider (or to the scene) and stays valid until the next provider that shares it runs. An
 object or command whose own tooltip text is still empty gets a plain one with its name, so that
 hovering never shows an empty box. Holds no state of its own.
*/
class RMTooltipChooser
{
public:
    explicit RMTooltipChooser(RMEntityGameScene& scene) : m_scene(scene) {}

    // The first provider's record for the cursor (screen point, and the same in scene units);
    // null when nothing answers. hudShown: the HUD is at full opacity.
    RMTooltipRecord* Choose(const VX5Vector& screen, const VX5Vector& local, bool hudShown);

    // The object's tooltip, or the plain one with its display name when its own text is empty.
    static RMTooltipRecord& ObjectTooltip(RMCmdObject& object, RMEntityGameScene* scene, bool fromPanel);
    // The plain tooltip of a command: its article's name and tooltip texts.
    static RMTooltipRecord& CommandTooltip(const RMEntityCommand& command);

private:
    RMTooltipRecord* AskWheel() const;
    RMTooltipRecord* AskPortraits(const VX5Vector& screen) const;
    RMTooltipRecord* AskSelectBar(const VX5Vector& screen) const;
    RMCmdObject* DetailsSubject() const;
    RMTooltipRecord* AskStatTexts(const VX5Vector& local) const;
    RMTooltipRecord* AskTitleBuffs(const VX5Vector& screen) const;
    RMTooltipRecord& BuffTooltip(uint32_t article) const;
    RMTooltipRecord* AskCommandSlots(const VX5Vector& screen) const;
    RMTooltipRecord* AskNewsTags(const VX5Vector& screen) const;
    RMTooltipRecord* AskWorld(bool hudShown) const;
    RMTooltipRecord* AskRefusedWheelCommand(bool& goOn) const;
    RMTooltipRecord* AskContainerHint() const;
    RMTooltipRecord* AskQuestTask() const;
    bool PanelShown(uint32_t bit) const;
    RMGame* Game() const;

    RMEntityGameScene& m_scene;
};
