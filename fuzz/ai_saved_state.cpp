// Fuzz target: a scenario fragment in text XML or Fast Infoset whose "faction" elements load into a small game or are refused with an error; loaded factions count their books, keep no alliance with a faction that does not exist, and read back what they write; its "aitaskforce" elements join the faction they name (two brigades of the game can be taken) or are refused and leave the faction's task forces and the brigades as they were, and a loaded one reads back what it writes; its goals of the kinds the saved-game reader builds ("defensemanager", at most one; "defend", with its combat goals; "raid" on the game's one raid node, with its combat goal; the migrants' and the flocks' spawn points, refused where the game has no such region or brigade) join the first faction or are refused and leave nothing behind.
#include "GameFuzzApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalDefend.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameSaveReferences.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The first octet of a Fast Infoset document without an XML declaration.
constexpr uint8_t FastInfosetStart = 0xE0;

// Two faction types, the game made once.
GameFuzzApp& App()
{
    static GameFuzzApp& application = []() -> GameFuzzApp&
    {
        static GameFuzzApp made("quendral-ai-saved-state-fuzz-");
        VX5EntityManager* entities = made.Application().GetEntityManager();
        for (const char* name : {"wardens", "raiders"})
            entities->DefineType({.className = "faction", .typeName = name});
        made.MakeGame();
        // Two brigades of the game (ids 1 and 2) that task forces may name; they live as long as
        // the game, kept here as well as in its list.
        entities->DefineType({.className = "brigade", .typeName = "legion"});
        static auto* const kept = new std::vector<RMBrigade*>();
        for (uint32_t id : {1u, 2u})
        {
            VX5EntityBase* entity = entities->CreateFromType(
                entities->FindType({.className = "brigade", .typeName = "legion"}, RMBrigadeType::ClassId));
            if (auto* brigade = dynamic_cast<RMBrigade*>(entity))
            {
                brigade->CheckIDConflict(id);
                kept->push_back(brigade);
            }
        }
        // A raid node (id 3) that a raid goal may name; like the brigades it lives as long as the
        // game, kept here as well as in its list (which does not own it).
        static auto* const node = new RMRaidNode(&made.Application());
        node->CheckIDConflict(3);
        made.Game().GetRaidNodes().push_back(node);
        return made;
    }();
    return application;
}

bool ReadFragment(const uint8_t* data, size_t size, VX5XMLTree& document)
{
    try
    {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
        if (size > 0 && data[0] == FastInfosetStart)
            document.ReadFastInfoset(in);
        else
            document.ReadStream(in);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
// Every "aigoal" element of a kind the goal factory builds is read into a new goal of the faction,
// as the saved-game reader does: a refused one (a second manager, a point of a region or object the
// game lacks, a force base, task force or record that is not there, a bad combat goal) leaves the
// faction's goals as they were; a loaded one writes its keys back.
void LoadGoals(const VX5XMLTree& document, RMEntityFaction& faction)
{
    for (VX5XMLChildIterator child(document, L"aigoal"); !child.AtEnd(); child.Next())
    {
        std::string name;
        try
        {
            VX5Serializer<std::string>().Bind(name)->LoadChildren(L"goaltype", child.Current());
        }
        catch (const std::exception&)
        {
            continue;
        }
        const RMAIGoalFactory::Kind* kind = RMAIGoalFactory::FindBuiltKind(name);
        if (kind == nullptr)
            continue;
        const size_t before = faction.GetGoals().size();
        const RMAIGoal* manager = faction.GetDefenseManager().Get();
        RMAIGoal* goal = nullptr;
        try
        {
            goal = kind->load(&faction, child.Current());
        }
        catch (const VX5Exception&)
        {
        }
        catch (const std::bad_cast&)
        {
        }
        if (goal == nullptr)
        {
            if (faction.GetGoals().size() != before || faction.GetDefenseManager().Get() != manager)
                std::abort();
            continue;
        }
        // A manager was taken only where there was none.
        if (faction.GetGoals().size() <= before ||
            (kind->goalType == RMAIGoal::GoalDefenseManager && manager != nullptr))
            std::abort();
        if (const auto* defend = dynamic_cast<const RMAIGoalDefend*>(goal);
            defend != nullptr && (defend->GetTargetPOI().Get() == nullptr || defend->GetForceBase().Get() == nullptr))
            std::abort();
        VX5XMLTree element(L"aigoal");
        RMAIGoalFactory::Save(*goal, element);
    }
}
// The brigades of the game that belong to a task force.
size_t LinkedBrigades(RMGame& game)
{
    size_t linked = 0;
    for (const RMBrigade* brigade : game.GetBrigades())
        if (brigade->taskForce.Get() != nullptr)
            ++linked;
    return linked;
}

std::string Text(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

// Every "aitaskforce" element is read as the saved-game reader does: into a new task force of the
// faction it names, taken out again when it fails.
void LoadTaskForces(const VX5XMLTree& document, RMGame& game)
{
    const RMCmdObjectIndex index(game);
    for (VX5XMLChildIterator child(document, L"aitaskforce"); !child.AtEnd(); child.Next())
    {
        std::string name;
        try
        {
            VX5Serializer<std::string>().Bind(name)->LoadAttribute(L"faction", child.Current());
        }
        catch (const std::exception&)
        {
            continue;
        }
        RMEntityFaction* faction = game.FindFactionByName(name);
        if (faction == nullptr)
            continue;
        const size_t before = faction->GetTaskForces().size();
        const size_t linked = LinkedBrigades(game);
        const RMEntityFaction::TaskForceLink taskForce = (new RMFactionTaskForce(faction))->GetSelf();
        try
        {
            taskForce->Load(child.Current(), index);
        }
        catch (const std::exception&)
        {
            // A refused task force goes, and with it every link a brigade had to it.
            faction->RemoveTaskForce(taskForce);
            if (faction->GetTaskForces().size() != before || LinkedBrigades(game) != linked)
                std::abort();
            continue;
        }
        if (LinkedBrigades(game) != linked + taskForce->CountBrigades(RMFactionTaskForce::SideBoth))
            std::abort();
        // What it writes, read into another task force once this one has let its brigades go,
        // writes the same again.
        VX5XMLTree written(L"aitaskforce");
        taskForce->Save(written);
        faction->RemoveTaskForce(taskForce);
        const RMEntityFaction::TaskForceLink again = (new RMFactionTaskForce(faction))->GetSelf();
        again->Load(written, index);
        VX5XMLTree rewritten(L"aitaskforce");
        again->Save(rewritten);
        if (Text(written) != Text(rewritten))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree document;
    if (!ReadFragment(data, size, document))
        return 0;
    RMGame& game = App().Game();
    game.GetFactions().clear();
    // The raids of the last input left their places in the primary offensives.
    RMAIGoalDefenseManager::ResetSharedState();
    std::vector<std::unique_ptr<RMEntityFaction>> loaded;
    try
    {
        for (VX5XMLChildIterator child(document, L"faction"); !child.AtEnd(); child.Next())
            loaded.push_back(RMEntityFaction::Load(&App().Application(), child.Current()));
    }
    catch (const VX5Exception&)
    {
        // Refused: an unknown type, a key that does not read, a duplicate alliance key. Nothing
        // reached the game.
        if (!game.GetFactions().empty())
            std::abort();
        return 0;
    }
    catch (const std::bad_cast&)
    {
        // Refused: a number that does not read. Nothing reached the game.
        if (!game.GetFactions().empty())
            std::abort();
        return 0;
    }
    for (std::unique_ptr<RMEntityFaction>& faction : loaded)
    {
        faction->SetIndex(static_cast<uint32_t>(game.GetFactions().size()));
        game.GetFactions().push_back(std::move(faction));
    }
    for (const std::unique_ptr<RMEntityFaction>& faction : game.GetFactions())
    {
        // A faction without holdings counts its base income alone; it cannot fail.
        faction->UpdateIncome();
        faction->RecountRecruits();
        for (const auto& [partner, alliance] : faction->GetAlliances())
            if (game.GetFaction(partner) == nullptr)
                std::abort();
        VX5XMLTree element(L"faction");
        faction->Save(element);
        const std::unique_ptr<RMEntityFaction> again = RMEntityFaction::Load(&App().Application(), element);
        if (again->GetBaseIncome() != faction->GetBaseIncome() ||
            again->GetMaxFactionId() != faction->GetMaxFactionId() ||
            again->IsDiscovered() != faction->IsDiscovered() ||
            again->GetAlliances().size() != faction->GetAlliances().size())
            std::abort();
    }
    if (!game.GetFactions().empty())
    {
        LoadTaskForces(document, game);
        LoadGoals(document, *game.GetFactions().front());
    }
    game.GetFactions().clear();
    for (RMBrigade* brigade : game.GetBrigades())
        if (brigade->taskForce.Get() != nullptr)
            std::abort();
    return 0;
}
