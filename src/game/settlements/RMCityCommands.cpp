// RMCity: commands given to the city (raising brigades, keeping the others) and the work on its walls.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/quests/RMQuestSubTaskBuild.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>

namespace
{
// The text of the brigade type's article under that member, or empty when the table lacks it.
std::wstring TypeText(const RMBrigadeType& type, const char* member)
{
    // Article 0 ends the lookup here, so the message field made from this text is empty.
    if (type.article == 0)
        return {};
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    // The key is the article's name with the member appended: "::Num1" and "::Num3" select two
    // texts of the same article.
    if (!strings.TryFindIndex(strings.GetName(type.article) + member, index))
        return {};
    VX5UTF8String text;
    return strings.TryGetString(index, text) ? VX5WideFromUTF8(text) : std::wstring();
}
} // namespace

// One index runs through two lists: the city's own faction's types first, then the controlling
// faction's. With 4 own types and 3 of the holder, index 5 gives the holder's entry 1, and index 7
// gives null. CreateBrigade splits the index the same way, and the two must agree because
// ExecuteCommand checks the type found here and then has CreateBrigade raise it.
RMBrigadeType* RMCity::ResolveBrigadeType(uint32_t typeIndex) const
{
    const RMEntityFaction* own = GetFaction();
    const RMEntityFaction* holder = GetControllingFactionEntity();
    if (own == nullptr || holder == nullptr)
        return nullptr;
    const std::vector<RMBrigadeType*>& ownTypes = own->GetBrigadeTypes();
    const std::vector<RMBrigadeType*>& holderTypes = holder->GetBrigadeTypes();
    if (typeIndex < ownTypes.size())
        return ownTypes[typeIndex];
    // The subtraction cannot wrap, since every index below the own count has returned already.
    if (typeIndex - ownTypes.size() < holderTypes.size())
        return holderTypes[typeIndex - ownTypes.size()];
    return nullptr;
}

// True means the command is dealt with, even when no brigade comes of it. False is left for a null
// command or a build command without a brigade index.
bool RMCity::ExecuteCommand(RMEntityCommand* command)
{
    // The base class has first claim, so what follows sees only commands it did not take.
    if (RMCmdObject::ExecuteCommand(command))
        return true;
    if (command == nullptr)
        return false;
    if (command->GetCommand() != RMEntityCommandType::CommandBuildBrigade)
    {
        // The city keeps its own copy; the caller's command stays the caller's.
        SetCurrentCommand(command->Clone());
        return true;
    }
    RMEntityCommand::VariableData index;
    if (!command->FindVariable(RMEntityCommandType::VariableBrigadeIndex, index))
        return false;
    // A negative index turns into a huge unsigned one (-1 becomes 4294967295), which falls outside
    // both lists instead of reading before them.
    const auto typeIndex = static_cast<uint32_t>(index.GetInt());
    const RMBrigadeType* type = ResolveBrigadeType(typeIndex);
    RMEntityFaction* holder = GetControllingFactionEntity();
    if (type == nullptr || holder == nullptr)
    {
        // CreateBrigade raises the error that names what is missing.
        CreateBrigade(typeIndex);
        return true;
    }
    // The menu has shown the reason of a refusal already.
    if (holder->CheckCityForBrigades(*type, *this) != 0)
        return true;
    RMBrigade* brigade = CreateBrigade(typeIndex);
    // Null comes back when the city's numbers for the type are used up or no instance is made. No
    // message is posted then.
    if (brigade == nullptr)
        return true;
    // The fields need the finished brigade: the script selects it by its id and the upkeep is
    // calculated from it.
    std::vector<MessageField> fields = {
        {L"unittype", TypeText(*type, "::Num3")},
        {L"selectanchor", VX5FormatWString(L"select -id %u", brigade->GetID()), L"script"},
        {L"income", std::to_wstring(holder->CalcBrigadeUpkeep(*brigade))},
        {L"pop", std::to_wstring(std::max(type->unitpointcost, 0))},
        PopTypeField(captorFaction != NoFaction)};
    if (type->basenumunits > 1)
        fields.push_back({L"unitgroup", TypeText(*type, "::Num1")});
    PostCityMessage(type->unitpointcost > 0 ? "MessageLogUnitRecruitedStart" : "MessageLogUnitConstructedStart",
                    fields, LogKindRecruit);
    return true;
}

void RMCity::ThinkCommand(float work, RMCmdObject* worker)
{
    // Without a pending command the base class is not called either.
    if (pendingCommand == nullptr)
        return;
    if (pendingCommand->GetCommand() == RMEntityCommandType::CommandConstruct)
        WorkOnWalls(work, true);
    else if (pendingCommand->GetCommand() == RMEntityCommandType::CommandDestruct)
        WorkOnWalls(work, false);
    else
        RMCmdObject::ThinkCommand(work, worker);
}

// The walls are a share from 0 to 1. If the construct days were 10, one unit of work would add
// 0.1, so walls at 0.95 would stop at 1 and count as finished.
void RMCity::WorkOnWalls(float work, bool construct)
{
    if (work > 0.0f)
    {
        const float rate = construct ? 1.0f : RMTradeRouteSupport::RuleConstant("constdestructmult");
        const float delta = work * rate / RMTradeRouteSupport::RuleConstant("constwall1constructdays");
        // The old value is kept because completion and the change between walled and unwalled are
        // both found by comparing before with after.
        const float before = walls;
        bool finished = false;
        if (construct)
        {
            // Only the step that crosses 1 finishes the work, so the completion message is not
            // posted again for walls already complete.
            finished = before < 1.0f && before + delta >= 1.0f;
            walls = std::min(before + delta, 1.0f);
        }
        else
        {
            finished = before > 0.0f && before - delta <= 0.0f;
            walls = std::max(before - delta, 0.0f);
        }
        // A walled city holds unit points of its faction's pool.
        if ((before <= 0.0f) != (walls <= 0.0f))
            if (RMEntityFaction* holder = GetControllingFactionEntity())
                holder->CountHoldings();
        if (finished)
            FinishWallWork(construct);
    }
    // This stands outside the test of the work, so the subtask is considered even when nothing was
    // built.
    if (buildSubtask != nullptr)
        buildSubtask->Consider();
}

void RMCity::FinishWallWork(bool construct)
{
    // With the command gone, the next ThinkCommand stops at its null check.
    SetPendingCommand(nullptr);
    // The loop walks a copy, so it stays valid even if clearing a brigade's command alters
    // linkedObjects.
    for (const Link& linked : std::list<Link>(linkedObjects))
    {
        RMBrigade* brigade = GetLinkedBrigade(linked);
        // The dummies of the map stand for the city's own workers.
        if (brigade != nullptr && brigade->dummy)
            brigade->SetCurrentCommand(nullptr);
    }
    if (IsPlayersCity())
        PostCityMessage(construct ? "MessageLogCityWallsCompleted" : "MessageLogCityWallsDismantled",
                        {PopTypeField(captorFaction != NoFaction)}, LogKindGain);
}
