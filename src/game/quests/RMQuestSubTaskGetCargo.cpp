// RMQuestSubTaskGetCargo: the target's slot and its supplies.
#include "game/quests/RMQuestSubTaskGetCargo.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <cmath>

namespace
{
// The share of a brigade's supply capacity that fills it when the file gives no amount.
constexpr double BrigadeFill = 0.95;
} // namespace

void RMQuestSubTaskGetCargo::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskCounted::Load(element);
    RMScenarioDocument::LoadValue(L"scripttag", m_scripttag, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"cargoamount", m_cargoamount, 0.0f, element);
}

void RMQuestSubTaskGetCargo::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskCounted::Save(element);
    RMScenarioDocument::SaveValue(L"scripttag", m_scripttag, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"cargoamount", m_cargoamount, 0.0f, element);
}

void RMQuestSubTaskGetCargo::Init()
{
    RMQuestSubTaskCounted::Init();
    m_target.Release();
    RMGame* game = GetManager().GetGame();
    RMCmdObject::Link target = game != nullptr ? game->FindTaggedObject(m_scripttag) : RMCmdObject::Link();
    const std::string tag = VX5ToNarrow(m_scripttag);
    if (!target.IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("Object not found for getcargo subtask: %s", tag.c_str()));
    bool taken = false;
    GetManager().ForEachOfKind<RMQuestSubTaskGetCargo>(
        [&](const RMQuestSubTaskGetCargo& other) { taken = taken || (&other != this && other.GetTarget() == target.Get()); });
    if (taken)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Object for getcargo subtask already has callback defined: %s", tag.c_str()));
    double amount = m_cargoamount;
    if (amount <= 0.0)
    {
        if (!target->IsKindOf(RMWorldObject::KindBrigade))
            VX5_THROW(VX5Exception, "Cargo amount for getcargo must be greater than zero unless targetting a brigade.");
        // The brigade's whole cargo capacity (units times the capacity per unit), not the room
        // left beside what it carries now.
        amount = BrigadeFill * static_cast<double>(target->GetMaxRange());
    }
    m_target.Follow(target, false);
    m_numtotal = static_cast<uint32_t>(std::max(0.0, std::floor(amount)));
}

void RMQuestSubTaskGetCargo::Consider()
{
    if (!GuardHolds() || !m_target.IsLive())
        return;
    const float stock = m_target.Get()->cargo[RMCmdObject::CargoSupplies].amount;
    const auto amount = static_cast<uint32_t>(stock > 0.0f ? std::floor(stock) : 0.0f);
    const bool changed = amount != GetData().numcompleted;
    if (changed)
    {
        GetData().numcompleted = amount;
        GetManager().UpdateTracker();
    }
    if (IsComplete())
        GetData().numcompleted = m_numtotal;
    // Also when the stock fell: a hold that began must stop.
    Complete();
    if (changed)
        TrackStep();
}
