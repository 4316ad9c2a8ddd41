// RMEntityVilla: the villa of the countryside, an estate that earns a fixed daily income and can be given to a general.
#pragma once

#include "game/settlements/RMBuildingKind.h"

#include <cstdint>
#include <memory>

/*
 A villa: a building that counts as finished from stage 1.0, earns its faction a fixed daily
 income while finished and on a working route (GetDailyIncome, which the status line and the
 faction budget both use), and can be given to one of the player's generals through the general
 pool window. The general link is tracked: it reads as absent once the brigade is gone. The map
 record carries two obsolete records after the building's, read and discarded (map versions
 30 and older are refused with "Legacy file format is no longer valid."). When the player loses
 a villa that has a general, the message log tells so and tip 21 is shown. Main thread only.
*/
class RMEntityVilla : public RMBuildingKind<RMWorldObject::KindVilla>
{
public:
    static constexpr float FinishedStage = 1.0f;
    static constexpr int32_t BuiltIcon = 27;
    static constexpr uint32_t SetGeneralPosition = 6;
    static constexpr uint32_t SelectGeneralPosition = 7;
    // The message-log category of the lost villa and the tip shown with it.
    static constexpr uint32_t HomelessCategory = 5;
    static constexpr uint32_t TipHomelessGeneral = 21;
    // The newest map version that the villa record refuses.
    static constexpr uint32_t LastLegacyVersion = 30;

    explicit RMEntityVilla(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Villa"); }

    bool IsFinished() const { return stage >= FinishedStage; }
    // The income per day: the rounded "constvillaincomeperday" while finished and the route is
    // live, active and not interrupted; else 0.
    int32_t GetDailyIncome() const;
    // The brigade the villa has been given to, while it lives; else null.
    RMBrigade* GetGeneral() const { return general.Get(); }

    uint32_t GetKindIndex() const { return stage == 0.0f ? 0 : 1; }
    uint32_t GetCappedKindIndex() const { return 1; }
    // "constvillagarrisonsize", truncated toward zero.
    uint32_t GetCityValueA() const override;
    // Itself, while finished and without a route; empty otherwise.
    void FindFreeTradeNode(Link& out, const VX5Vector& point, bool water) override;

    void BuildCommandMenu(RMCommandMenu& menu) override;
    // The command object's handling first; then 84 opens the general pool for this villa and 85
    // makes the general the whole selection (handled also without a general).
    bool ExecuteCommand(RMEntityCommand* command) override;
    int32_t GetIconSlot(uint32_t line) const override;
    float GetAmountFor(uint32_t line, uint32_t& barCell) const override;
    // The building's capture; a player who lost a villa with a general is told, with tip 21.
    void Capture(Link& result, int32_t newHolder, uint32_t mode) override;

    // The two obsolete records after the building's, written as zeros and read past; up to
    // the last legacy version the record is refused.
    void ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version) override;
    void WriteOwnMapRecord(VX5File& out, bool skipEntrance) override;

    // Texts (RMEntityVillaTexts.cpp).
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    VX5MacroString& BuildStatusText(uint32_t line) override;
    RMTooltipRecord& BuildRolloverTooltip(uint32_t line) override;
    // The building's message, with the daily income in its "income" element when it has one.
    std::unique_ptr<VX5XMLTree> PostMessage(RMBuildingMessage kind, RMCmdObject* other) override;
    // The message log's entry of a villa lost with its general; null without a live general.
    std::unique_ptr<VX5XMLTree> BuildHomelessMessage();

    BrigadeLink general;

private:
    // The villa's entry in the game's building list; empty while it stands in none.
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> FindOwnLink() const;
};
