// RMQuestRewardCargo: finding the object, its store and the text.
#include "game/quests/RMQuestRewardCargo.h"

#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/settlements/RMHabitation.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"

#include <cmath>
#include <cwctype>
#include <limits>
#include <vector>

// Reads and writes the reward's three keys, adds the amount to the store of one game object, and
// fills the amount and the object's name into the quest text. Grant and WriteLogText each look the
// object up anew through the task's objective, its manager and the game, so no link is kept
// between calls. The cargo kind indexes the object's stores, which is why Load refuses a kind
// outside them and Grant tests it once more.
void RMQuestRewardCargo::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"object", object, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"cargo", cargo, 0.0f, element);
    RMScenarioDocument::LoadValue(L"type", type, RMCmdObject::CargoSupplies, element);
    // Every object keeps one store per cargo kind; "none" has no store to add to.
    if (type < 0 || static_cast<uint32_t>(type) >= RMCmdObject::CargoSlotCount)
        VX5_THROW(VX5Exception, "Cargo reward type none names no cargo.");
}

void RMQuestRewardCargo::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"object", object, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"cargo", cargo, 0.0f, element);
    RMScenarioDocument::SaveValue(L"type", type, RMCmdObject::CargoSupplies, element);
}

uint32_t RMQuestRewardCargo::GetDefaultIncompleteStringId(RMQuestTask&) const
{
    return type == RMCmdObject::CargoSupplies ? StringIdOf("RewardCargoFoodIncomplete") : 0;
}

uint32_t RMQuestRewardCargo::GetDefaultCompleteStringId(RMQuestTask&) const
{
    return type == RMCmdObject::CargoSupplies ? StringIdOf("RewardCargoFoodComplete") : 0;
}

void RMQuestRewardCargo::Grant(RMQuestTask& task)
{
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    // The fields are public, so the kind may have been set without Load. The negative test comes
    // first because the cast would turn -1 into 4294967295.
    if (game == nullptr || type < 0 || static_cast<uint32_t>(type) >= RMCmdObject::CargoSlotCount)
        return;
    RMCmdObject::Link target;
    if (!object.empty() && std::iswdigit(object.front()))
    {
        // The digits as an id; a number beyond the ids names nothing.
        wchar_t* end = nullptr;
        // Parsing stops at the first character that is not a digit, so "12abc" gives 12. The wide
        // type lets the next test reject 4294967296, which a direct cast would wrap to 0.
        const unsigned long long id = std::wcstoull(object.c_str(), &end, 10);
        if (id <= std::numeric_limits<uint32_t>::max())
            target = game->FindCmdObjectById(static_cast<uint32_t>(id));
    }
    else
        target = game->FindTaggedObject(object);
    if (!target.IsValid())
        return;
    // Adds to what the store holds, so a second grant adds the amount again. The observers are
    // refreshed afterwards, once the new amount is in place.
    target.Get()->cargo[type].amount += cargo;
    RMRefreshObservers(*target.Get());
}

std::unique_ptr<VX5XMLTree> RMQuestRewardCargo::WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const
{
    const double whole = std::trunc(static_cast<double>(cargo));
    // Bounded as a double, since casting a value outside the int32_t range is undefined: 12.9
    // becomes 12, and 3e9 becomes 2147483647.
    const double bounded = std::fmax(std::fmin(whole, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min());
    RMQuestTexts::AppendToPlaceholder(*text, L"val", new VX5XMLInt(static_cast<int32_t>(bounded)));
    RMGame* game = task.GetObjective()->GetManager()->GetGame();
    const RMCmdObject::Link target = game != nullptr ? game->FindTaggedObject(object) : RMCmdObject::Link();
    // The kind test is what makes the static_cast to RMHabitation valid; for other objects
    // "object" is not filled.
    if (target.IsValid() && target->IsKindOf(RMWorldObject::KindHabitation))
        RMQuestTexts::AppendToPlaceholder(*text, L"object", new VX5XMLCData(static_cast<const RMHabitation&>(*target.Get()).GetName()));
    return text;
}
