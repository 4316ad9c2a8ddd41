// RMChargedBuilding: the pattern of the outpost and the shrine: a building with no state of its own that costs its faction a fixed amount a day.
#pragma once

#include "game/settlements/RMBuildingKind.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"

#include <cmath>
#include <memory>
#include <string>

/*
 A building of the kind Traits::Kind that keeps no state beyond the building's: its texts, icons
 and a two-button menu, and a daily cost, the rule constant Traits::Constant rounded half away
 from zero. Traits says where the two kinds differ: whether the cost is booked at stage 0
 (CostsWhenRuined), whether the construction percentage is rounded up (RoundStageUp), whether
 "abandon" is refused at stage 0 (AbandonNeedsStage), the kind name and the rollover entries.
*/
template <class Traits> class RMChargedBuilding : public RMBuildingKind<Traits::Kind>
{
    using Base = RMBuildingKind<Traits::Kind>;

public:
    static constexpr int32_t BuiltIcon = 27;
    static constexpr uint32_t AbandonPosition = 6;

    explicit RMChargedBuilding(RMEntityBuildingType* type)
        : RMWorldObject(RMEntityBuilding::ApplicationOf(type)), Base(type)
    {
    }

    std::wstring GetKindName() const override { return RMHabitation::GameText(Traits::KindName); }

    // The daily amount as shown: the rule constant, rounded.
    static int32_t GetDailyAmount() { return RMHoldingTexts::DailyAmount(Traits::Constant); }
    // What the faction's budget books as an expense each day.
    int32_t GetDailyCost() const { return Traits::CostsWhenRuined || this->stage > 0.0f ? GetDailyAmount() : 0; }

    uint32_t GetKindIndex() const { return this->stage == 0.0f ? 0 : 1; }
    uint32_t GetCappedKindIndex() const { return 1; }

    void BuildCommandMenu(RMCommandMenu& menu) override
    {
        const RMApp* application = this->GetApplication();
        RMHoldingTexts::SetKnownCommand(menu, application, 0, "centercameraselect", RMEntityBuilding::CommandAllowed);
        const bool refused = Traits::AbandonNeedsStage && this->stage == 0.0f;
        RMHoldingTexts::SetKnownCommand(menu, application, AbandonPosition, "abandon",
                                        refused ? RMEntityBuilding::CommandUnknown : RMEntityBuilding::CommandAllowed);
    }

    int32_t GetIconSlot(uint32_t line) const override
    {
        if (this->stage <= 0.0f || line != 0)
            return -1;
        return this->IsUnderConstruction() ? RMEntityBuilding::StatusIcon : BuiltIcon;
    }
    float GetAmountFor(uint32_t line, uint32_t& barCell) const override
    {
        if (this->stage <= 0.0f || !this->IsUnderConstruction() || line != 0)
            return 0.0f;
        barCell = RMEntityBuilding::StageAmountCode;
        return this->stage;
    }

    VX5MacroString& BuildStatusText(uint32_t line) override
    {
        VX5MacroString& status = g_statusTexts.at(line);
        if (this->IsUnderConstruction())
        {
            const float percent = this->stage * 100.0f;
            status.SetString(RMHoldingTexts::Index("Formatting::constructionstats"), VX5LanguageGameTable);
            status.SetArgument(L"%STAGE%",
                               static_cast<int32_t>(Traits::RoundStageUp ? std::ceil(percent) : std::floor(percent)));
        }
        else if (line == 0)
            RMHoldingTexts::SetIncome(status, GetDailyAmount(), L"-", RMHoldingTexts::Expense);
        else
            status.Reset();
        return status;
    }

    RMTooltipRecord& BuildRolloverTooltip(uint32_t line) override
    {
        RMTooltipRecord& record = g_cmdObjectTooltip;
        if (this->IsUnderConstruction())
            RMHoldingTexts::SetBasic(record.text, "Stat_Construction::TITLE", "Stat_Construction::TOOLTIP");
        else if (line == 0)
            RMHoldingTexts::SetBasic(record.text, std::string(Traits::Rollover) + "::TITLE",
                                     std::string(Traits::Rollover) + "::TOOLTIP");
        else
        {
            record.Clear();
            RMHoldingTexts::SetNoText(record.text, L"%TIPCOMMAND%");
        }
        return record;
    }

    // The building's message, with the daily amount in its "expenses" element when it has one.
    std::unique_ptr<VX5XMLTree> PostMessage(RMBuildingMessage kind, RMCmdObject* other) override
    {
        std::unique_ptr<VX5XMLTree> message = RMEntityBuilding::PostMessage(kind, other);
        RMHoldingTexts::AppendToElement(*message, L"expenses", std::to_wstring(GetDailyAmount()));
        return message;
    }
};
