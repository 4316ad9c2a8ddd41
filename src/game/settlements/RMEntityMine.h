// RMEntityMine: the mine of the countryside, worked by the miners held inside it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

#include <cstdint>
#include <vector>

/*
 A mine: a building whose stage runs through two stage units: at most 1.0 an abandoned site, strictly
 between 1.0 and 2.0 under construction, from 2.0 on working. Its miners are the units of the
 brigades it holds, generals and escorts not counted, recounted whenever an object enters or
 leaves and at every update. A working mine is its own land trade node, and earns its faction a
 daily income for at most 40 miners while its route works (GetDailyIncome, which the status line
 and the faction budget both use). The map reader gives it an ore pile that it holds and fills with
 10 ore per miner. Main thread only.
*/
class RMEntityMine : public RMBuildingKind<RMWorldObject::KindMine>
{
public:
    // The figures' fixed capacity of miners (the type's "unitcapacity" is kept, not used).
    static constexpr uint32_t MinerCapacity = 40;
    static constexpr float OrePerMiner = 10.0f;
    static constexpr float SiteStage = 1.0f;
    static constexpr float WorkingStage = 2.0f;
    // The icons of the status lines: construction, miners, ore.
    static constexpr int32_t ConstructionIcon = 77;
    static constexpr int32_t MinersIcon = 65;
    static constexpr int32_t OreIcon = 27;
    // The rollover bar's frame and colour.
    static constexpr float RolloverBarFrame = 187.0f;
    static constexpr float RolloverBarColour = 158.0f;
    // The command errors of sending brigades in.
    static constexpr uint32_t CommandUnfinished = 34;

    explicit RMEntityMine(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Mine"); }

    // Stages.
    bool IsSite() const { return stage <= SiteStage; }
    bool IsWorking() const { return stage >= WorkingStage; }
    bool IsUnderConstruction() const override { return stage > SiteStage && stage < WorkingStage; }
    // 0 a site, 1 under construction, 2 working.
    uint32_t GetKindIndex() const;

    // Miners and money.
    uint32_t GetMiners() const { return m_miners; }
    // What the miners earn a day: the rounded "constmineincomeperday" for each of at most 40.
    int32_t GetMinersIncome() const;
    // The income the faction books a day: the miners' income while the mine is working and its
    // route is live, active and not interrupted; else 0.
    int32_t GetDailyIncome() const;

    // The building's update, then the miners are recounted, the effect objects run and the ore
    // pile shows 10 per miner.
    void Update() override;
    // Reads nothing of its own: makes the ore pile ("cargopile" "orepile"), held by the mine.
    void ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version) override;
    void AddGeneral(RMCmdObject* general) override;
    void RemoveGeneral(uint32_t objectId) override;

    // Command-object answers.
    float GetCaptureWork() const override;
    float GetAreaRadius() const override;
    // Itself, once working and asked for a land node; empty otherwise.
    void FindFreeTradeNode(Link& out, const VX5Vector& point, bool water) override;
    // 51 when a brigade that is no group dummy is neither a worker nor a slave; else 0 once
    // working and 34 before.
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>& brigades) const override;
    // "createtraderoute" once working while it has no route, as a holding offers it; the flag 0.
    void AddContextCommands(ContextCommandRecord& out, uint32_t& flag) override;
    void BuildCommandMenu(RMCommandMenu& menu) override;
    int32_t GetIconSlot(uint32_t line) const override;
    // Line 0 of a mine past its site: the stage under construction, else the miners' share of
    // their capacity, both drawn with the bar cell StageAmountCode.
    float GetAmountFor(uint32_t line, uint32_t& barCell) const override;
    // The rollover bar {frame, colour, amount of icon 0}; always there.
    bool GetRolloverBars(float record[3]) const;

    // Texts (RMEntityMineTexts.cpp). The display name is the building's, by RUINEDNAME until the
    // mine works.
    bool IsShownRuined() const override { return !IsWorking(); }
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    RMTooltipRecord& BuildRolloverTooltip(uint32_t line) override;
    VX5MacroString& BuildStatusText(uint32_t line) override;

private:
    // Miners now, and the route at work.
    void RecountMiners();
    bool HasMinersWithoutRoute() const;
    bool HasActiveRoute() const;

    uint32_t m_miners = 0;
};
