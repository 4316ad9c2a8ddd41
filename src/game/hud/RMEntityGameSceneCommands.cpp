// RMEntityGameScene: the command grid of the front selected object, the commands chosen on the display and the
// message-log report of a refused command.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMFormationManager.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Command = RMEntityCommandType::RMCommand;

constexpr uint32_t AllGUI = 0xffu;
// The HUD display flag of the command panel.
constexpr uint32_t CommandPanelShown = 4u;
constexpr uint32_t MainPage = 1;
constexpr uint32_t FormationPage = 2;
constexpr uint32_t AdvancedFormationPage = 3;
constexpr uint32_t BuildPage = 4;
// The message-log line of a refused command and the element its explanation goes into.
constexpr const char* ErrorLogLine = "Num::1011";
constexpr const wchar_t* ErrorElement = L"error";
// GUI sound type 17 plays nothing.
constexpr uint32_t SilentSound = 17;

// The grid's cells: the panel's right edge less its width, then the margin, the frame and one
// pitch per column; rows count up from the bottom.
constexpr float GridLeftFromRight = 0.196875f;
constexpr float GridMargin = 0.0140625f;
constexpr float GridFrame = 0.003125f;
constexpr float GridPitch = 0.05625f;
constexpr float GridBottom = 0.9875f;

// The commands every selected object takes as it is, without group handling.
bool IsPlainIssue(Command command)
{
    return (command >= Command::CommandWalk && command <= Command::CommandStop) ||
           (command >= Command::CommandFormationColumn && command <= Command::CommandFormationChevron) ||
           (command >= Command::CommandFormationCircle && command <= Command::CommandFormationConcave);
}

// The live objects of a selection, copied so that an object's command may change the selection.
std::vector<RMCmdObject*> LiveObjects(const RMGame::CmdLinkList& selection)
{
    std::vector<RMCmdObject*> objects;
    for (const auto& entry : selection)
        if (RMCmdObject* object = entry.Get())
            objects.push_back(object);
    return objects;
}

// The tracked link of a live object of the game's lists, for a selection of one.
RMGame::CmdLinkList SelectionOfOne(RMCmdObject& object)
{
    return RMGame::CmdLinkList{object.GetGameListLink()};
}
} // namespace

VX5Vector RMEntityGameScene::CommandButtonPosition(float sceneWidth, uint32_t slot)
{
    const auto column = static_cast<float>(slot % 3);
    const auto row = static_cast<float>(slot / 3);
    return VX5Vector(sceneWidth - GridLeftFromRight + GridMargin + GridFrame + column * GridPitch,
                     GridBottom - (row + 1.0f) * GridPitch);
}

void RMEntityGameScene::SetContextCommands()
{
    RMGame* game = Game();
    RMCmdObject* front = game != nullptr ? game->GetFirstSelectedOfKind(RMWorldObject::KindWorldObject) : nullptr;
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (front == nullptr || !front->IsPlayerControlled())
    {
        // The cells keep their commands and buttons for when a commandable object is selected again.
        for (RMCommandSlot& slot : m_commandSlots)
            if (VX5EntityGUIButton* button = slot.GetButton())
                button->SetVisible(false);
        return;
    }
    RMCmdObject* container = front->containerLink.Get();
    auto* brigade = dynamic_cast<RMBrigade*>(front);
    const bool grouped = front->IsKindOf(RMWorldObject::KindBrigade) && brigade != nullptr && brigade->IsInGroup(0);
    RMCmdObject* menuOwner =
        container != nullptr && !front->IsKindOf(RMWorldObject::KindBuilding) && !grouped ? container : front;
    RMCommandMenu menu;
    menuOwner->BuildCommandMenu(menu);

    for (uint32_t index = 0; index < CommandSlotCount; ++index)
    {
        const ContextCommandRecord& record = menu[index];
        RMCommandSlot& slot = m_commandSlots[index];
        if (record.commandType.empty())
        {
            if (VX5EntityGUIButton* button = slot.GetButton())
                button->SetVisible(false);
            continue;
        }
        if (slot.GetCommand() == nullptr || slot.GetCommand()->GetType()->GetSpec().typeName != record.commandType)
            RebuildCommandSlot(slot, index, record.commandType, items);
        RMEntityCommand* command = slot.GetCommand();
        VX5EntityGUIButton* button = slot.GetButton();
        if (command == nullptr || button == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Command or Button is missing for slot command (%s).", record.commandType.c_str()));
        command->SetError(record.error);
        for (const auto& [variable, value] : record.variables)
            command->SetVariable(variable, value);
        // The front object's, also when the menu is its container's.
        command->SetOwner(front->GetGameListLink());
        command->SetShown(true);
        button->SetVisible(true);
        // The window tree's think shows the button's new state.
        button->SetDisabled(record.error != 0);
    }
}

void RMEntityGameScene::RebuildCommandSlot(RMCommandSlot& slot, uint32_t index, const std::string& typeName,
                                           VX5EntityGUIWindow* items)
{
    slot.DropCommandAndButton();
    std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateIfKnown(m_application, typeName, RMEntityCommandType::ClassId);
    if (command == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Unrecognized context command: %s", typeName.c_str()));
    RMEntityCommandType* type = command->GetType();
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    std::unique_ptr<VX5EntityBase> made;
    if (entities != nullptr && type->CreateButtonMesh())
        made.reset(entities->CreateFromType(type->GetButtonType()));
    auto* button = dynamic_cast<VX5EntityGUIButton*>(made.get());
    if (button == nullptr || items == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating button for context command: %s", typeName.c_str()));
    made.release();
    items->AddChild(button, std::string(), 0.0f);
    slot.SetCommand(std::move(command));
    slot.SetButton(button);
    const VX5Vector corner = CommandButtonPosition(GetSize().x, index);
    button->SetRect(corner.x, corner.y, CommandButtonSize, CommandButtonSize);
    button->SetVisible((GetPanelsShown() & CommandPanelShown) != 0);
    slot.GetCommand()->Think(0.0f);
}

int32_t RMEntityGameScene::RunSceneCommand(RMEntityCommand* command)
{
    if (command == nullptr)
        return 0;
    if (RMEntityWorldScene::RunSceneCommand(command) != 0)
        return 1;
    m_commandPage = MainPage;
    RMGame* game = Game();
    if (game == nullptr)
        return 1;
    RMCmdObject* front = game->GetFirstSelectedOfKind(RMWorldObject::KindWorldObject);
    const auto selectAlone = [game](RMCmdObject* object)
    {
        if (object == nullptr)
            return;
        game->Select(SelectionOfOne(*object), false, false);
        g_GUIUpdateFlags |= AllGUI;
    };
    switch (const Command id = command->GetCommand())
    {
    case Command::CommandCancel:
        break;
    case Command::CommandFormationMenu:
    case Command::CommandFormationAdvanced:
    case Command::CommandBuildMenu:
        m_commandPage = id == Command::CommandFormationMenu     ? FormationPage
                        : id == Command::CommandFormationAdvanced ? AdvancedFormationPage
                                                                  : BuildPage;
        g_GUIUpdateFlags |= AllGUI;
        break;
    case Command::CommandFormationBack:
    case Command::CommandBuildMenuBack:
        g_GUIUpdateFlags |= 1u;
        break;
    case Command::CommandBuildBrigade:
    {
        RMCmdObject* container = front != nullptr ? front->containerLink.Get() : nullptr;
        if (front != nullptr && front->IsKindOf(RMWorldObject::KindCity))
            front->ExecuteCommand(command);
        else if (container != nullptr && container->IsKindOf(RMWorldObject::KindCity))
            container->ExecuteCommand(command);
        g_GUIUpdateFlags |= AllGUI;
        break;
    }
    case Command::CommandLockCameraSelect:
    case Command::CommandUnlockCameraSelect:
    {
        CameraLogic& camera = game->GetStrategyCamera();
        camera.DeleteAllActions();
        if (id == Command::CommandLockCameraSelect && game->CountSelected(RMWorldObject::KindBrigade) > 0)
        {
            std::vector<RMWorldObject*> tracked;
            for (RMCmdObject* object : LiveObjects(game->GetSelection()))
                tracked.push_back(object);
            camera.StartTracking(tracked, true, false, false);
        }
        break;
    }
    case Command::CommandSetVillaGeneral:
    case Command::CommandSelectVillaGeneral:
        if (RMCmdObject* outermost = front != nullptr ? front->GetOutermostContainer() : nullptr)
            if (outermost->IsKindOf(RMWorldObject::KindVilla))
                outermost->ExecuteCommand(command);
        break;
    case Command::CommandSelectHomeCity:
        if (auto* brigade = dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade)))
            selectAlone(brigade->home.Get());
        break;
    case Command::CommandSelectContainer:
        selectAlone(front != nullptr ? front->containerLink.Get() : nullptr);
        break;
    default:
        if (IsPlainIssue(id))
        {
            for (RMCmdObject* object : LiveObjects(game->GetSelection()))
                object->ExecuteCommand(command);
        }
        else
            IssueToGroups(*command);
        break;
    }
    game->ClearPreviewList();
    return 1;
}

void RMEntityGameScene::IssueToGroups(RMEntityCommand& command)
{
    RMGame* game = Game();
    ApplyPreviewFormations(command);
    // The preview group given the command is a real group now: its leader is the game's, no longer
    // the preview's, and outlives the next preview.
    if (m_previewDummy != nullptr && m_previewDummy->IsGroupRoot(0))
        m_previewDummy.release()->UpdateMode();
    std::vector<const RMBrigade*> handled;
    for (const auto& entry : RMGame::CmdLinkList(game->GetSelection()))
    {
        RMCmdObject* object = entry.Get();
        if (object == nullptr)
            continue;
        auto* brigade = dynamic_cast<RMBrigade*>(object);
        if (brigade == nullptr)
        {
            object->ExecuteCommand(&command);
            g_GUIUpdateFlags |= AllGUI;
            continue;
        }
        RMBrigade* leader = brigade->GetGroupLeader(0);
        if (leader == nullptr)
            leader = brigade;
        if (std::find(handled.begin(), handled.end(), leader) != handled.end())
        {
            g_GUIUpdateFlags |= AllGUI;
            continue;
        }
        // A leader takes the command for its group only while its membership agrees with its
        // being a dummy: a group is led by its dummy, a brigade alone leads itself.
        if (leader->IsInGroup(0) == leader->IsDummy())
        {
            if (leader->selected == 0)
                game->Select(SelectionOfOne(*leader), true, false);
            leader->UpdateMiniature();
            leader->ClearCommandQueue();
            leader->ExecuteCommand(&command);
        }
        handled.push_back(leader);
        g_GUIUpdateFlags |= AllGUI;
    }
}

void RMEntityGameScene::ApplyPreviewFormations(const RMEntityCommand& command)
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    // The marked brigades, copied: arranging a formation may change the list.
    std::vector<RMBrigade*> marked;
    for (const auto& entry : game->GetPreviewList())
        if (RMCmdObject* object = entry.Get(); object != nullptr && object->IsKindOf(RMWorldObject::KindBrigade))
            if (auto* brigade = dynamic_cast<RMBrigade*>(object))
                marked.push_back(brigade);
    // Each pass runs over all of them before the next: every preview group becomes a real group
    // before a formation moves, every formation moves before a group is measured.
    for (RMBrigade* brigade : marked)
    {
        RMFormationManager& formations = brigade->GetFormationManager();
        for (uint32_t dir = 0; dir < RMFormationManager::Directions; ++dir)
        {
            const auto direction = static_cast<RMFormationManager::LinkDir>(dir);
            formations.SetLink(direction, 0, formations.GetLink(direction, 1));
        }
        formations.SetGroupChanged(true);
    }
    for (RMBrigade* brigade : marked)
        TakePreviewFormation(*brigade, command);
    for (RMBrigade* brigade : marked)
    {
        if (brigade->IsGroupRoot(0))
        {
            if (brigade->frontLine != nullptr)
            {
                // A siege row acts for the faction of the brigades that stand in it.
                if (const RMBrigade* first = brigade->GetNextGroupMember(0, 0))
                    brigade->captorFaction = first->GetControllingFaction();
                continue;
            }
            brigade->CalcGroupSpeeds();
            brigade->UpdateRegion();
            brigade->CountContents();
        }
        else if (brigade->IsInGroup(0))
            brigade->ClearCommands();
    }
}

void RMEntityGameScene::TakePreviewFormation(RMBrigade& brigade, const RMEntityCommand& command)
{
    RMFormationManager& formations = brigade.GetFormationManager();
    if (brigade.IsDummy())
    {
        // A leader goes to the place its preview gave it; a selected one whose command changes what
        // it is doing keeps its command's aim where the player put it.
        if (brigade.frontLine == nullptr)
            brigade.MoveByOffset(formations.GetGroupOffset(RMFormationManager::Preview),
                                 !(brigade.selected && command.GetType()->ChangesActiveCommand()));
        return;
    }
    if (formations.GetFormation(RMFormationManager::Preview) == nullptr)
        return;
    const bool inPreviewGroup = brigade.IsInGroup(1);
    const uint32_t target = inPreviewGroup ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget;
    if (inPreviewGroup)
        formations.SetGroupOffset(RMFormationManager::GroupTarget, formations.GetGroupOffset(RMFormationManager::Preview));
    formations.MoveFormation(target, RMFormationManager::Preview);
    brigade.ArrangeFormation(true);
    const uint32_t other = inPreviewGroup ? RMFormationManager::LocalTarget : RMFormationManager::GroupTarget;
    formations.SetFormation(other, nullptr);
    if (!inPreviewGroup)
        formations.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector());
    formations.SetGroupOffset(RMFormationManager::LocalTarget, VX5Vector());
    formations.SetFormation(RMFormationManager::Current, nullptr);
}

void RMEntityGameScene::DetachSelectedFromGroups(bool wholeGroupCheck)
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    // Copied: a detached brigade changes the groups, not the selection, but the walk must not
    // depend on it.
    const RMGame::CmdLinkList selection = game->GetSelection();
    for (const RMCmdObject::Link& entry : selection)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(entry.Get());
        if (brigade == nullptr)
            continue;
        RMBrigade* leader = brigade->GetGroupLeader(0);
        if (leader == nullptr || !leader->IsGroupRoot(0))
            continue;
        // A group given the command as a whole stays together.
        if (wholeGroupCheck && leader->TestGroupFlags(0, 1, 0, false, true))
            continue;
        if (!leader->IsGroupRoot(1))
            leader->ResetTargetFormations(false);
        // The preview group is left, not the real one: the command makes it real when given, and
        // a preview the player takes back leaves the group as it was.
        if (brigade->IsDummy() || !brigade->IsInGroup(1))
            continue;
        const bool sideways = leader->frontLine == nullptr;
        float shift = 0.0f;
        brigade->DetachFromGroup(shift, sideways, true);
        RMFormationManager& formations = leader->GetFormationManager();
        VX5Vector offset = formations.GetGroupOffset(RMFormationManager::Preview);
        offset.y += shift;
        if (sideways)
            offset.x = leader->CentreGroup(true);
        formations.SetGroupOffset(RMFormationManager::Preview, offset);
    }
}

void RMEntityGameScene::ReportCommandError(uint32_t error)
{
    if (error == m_lastCommandError)
        return;
    const uint32_t text = RMEntityCommand::FindErrorLogText(Game(), error);
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    VX5UTF8String explanation;
    VX5UTF8String line;
    uint32_t lineIndex = 0;
    if (text == 0 || !strings.TryGetString(text, explanation))
        return;
    if (!strings.TryFindIndex(ErrorLogLine, lineIndex) || !strings.TryGetString(lineIndex, line))
        VX5_THROW(VX5Exception, std::string("The message-log line of a refused command is missing: ") + ErrorLogLine);
    auto message = std::make_unique<VX5XMLTree>(line, true);
    if (VX5XMLTree* element = message->FindChildByAttribute(ErrorElement, true))
    {
        const VX5XMLTree parsed(explanation, true);
        for (const VX5XMLElement* child : parsed.GetChildren())
            element->AddChild(child->Clone());
    }
    AddLogMessage(std::move(message), SilentSound, false);
    // The log call forgot the last error; this one is remembered after it.
    m_lastCommandError = error;
}
