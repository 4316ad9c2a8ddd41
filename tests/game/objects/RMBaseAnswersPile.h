// RMBaseAnswersPile: a cargo pile that answers as a plain commandable object, for tests that need an object in the game's pile list.
#pragma once

#include "game/objects/RMEntityCargoPile.h"
#include "game/world/RMTooltipRecord.h"

#include <cstdint>

// Where the pile has answers of its own (reach, control, area, commands, tags, texts and panels),
// this one gives the commandable object's base answers, or the neutral ones where the base has
// none; it has no type. Its place in the game's pile list lets links find it by id.
class RMBaseAnswersPile : public RMEntityCargoPile
{
public:
    explicit RMBaseAnswersPile(RMApp* application) : RMWorldObject(application), RMEntityCargoPile(application) {}

    void BuildOutline() override {}
    void BuildCommandMenu(RMCommandMenu&) override {}
    bool ExecuteCommand(RMEntityCommand* command) override { return RMCmdObject::ExecuteCommand(command); }
    void RunPendingCommand() override { RMCmdObject::RunPendingCommand(); }
    void ThinkCommand(float amount, RMCmdObject* issuer) override { RMCmdObject::ThinkCommand(amount, issuer); }
    bool ShowsCommandTag() const override { return RMCmdObject::ShowsCommandTag(); }
    void BuildProgressTooltip(RMObjectTag& tag) override { RMCmdObject::BuildProgressTooltip(tag); }
    RMTooltipRecord& BuildTooltip(RMEntityGameScene*, uint32_t form) override { return BuildRolloverTooltip(form); }
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector&,
                         VX5Vector*) const override
    {
        out = VX5Vector();
    }
    void FillRolloverPanel(RMEntityGameScene& scene) override { RMCmdObject::FillRolloverPanel(scene); }
    VX5MacroString& GetDisplayName() override { return nameText; }
    uint32_t GetStatusIconCount() const override { return RMCmdObject::GetStatusIconCount(); }
    VX5MacroString& BuildStatusText(uint32_t) override { return nameText; }
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override { return RMCmdObject::BuildRolloverTooltip(icon); }
    int32_t GetIconSlot(uint32_t line) const override { return RMCmdObject::GetIconSlot(line); }
    void FillPillarPanel(RMEntityGameScene&) override {}
    void FillDetailsPanel(RMEntityGameScene& scene) override { RMCmdObject::FillDetailsPanel(scene); }
    float GetRangeValue() const override { return 0.0f; }
    VX5Vector GetAnchorPoint(int32_t) const override { return GetWorldPosition(); }
    bool CanBeCommanded(uint32_t kind) const override { return RMCmdObject::CanBeCommanded(kind); }
    bool CanBeTargeted(uint32_t kind) const override { return RMCmdObject::CanBeTargeted(kind); }
    bool IsControlledBy(int32_t factionIndex) const override { return RMCmdObject::IsControlledBy(factionIndex); }
    float GetAreaRadius() const override { return RMCmdObject::GetAreaRadius(); }
    bool IsWithinArea(const VX5Vector& point) const override { return RMCmdObject::IsWithinArea(point); }
    void Update() override { RMCmdObject::Update(); }
    void GetRenderObjects(RMEntityWorldScene&) override {}
    void ReleaseResources() override { RMCmdObject::ReleaseResources(); }
};
