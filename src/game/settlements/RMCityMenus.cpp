// RMCity: the city's command grids: its own commands and its build menu.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <array>
#include <initializer_list>

namespace
{
// The command errors of the own grid.
constexpr uint32_t ErrorNewRecruit = 16;
constexpr uint32_t ErrorRecentlyDefeated = 17;
constexpr uint32_t ErrorNoSupply = 21;
constexpr uint32_t ErrorCantCarryCargo = 24;
constexpr uint32_t ErrorUnknown = 51;
// The buff of a brigade that a general has joined.
constexpr uint32_t BuffHasGeneral = 17;
// Where the build menu places its types, in order; position 2 is the way back.
constexpr std::array<size_t, 8> BuildPositions = {6, 7, 8, 3, 4, 5, 0, 1};
// Kept out of BuildPositions because BuildBuildMenu sets this cell last; a type placed here would
// lose its cell to the way back.
constexpr size_t BackPosition = 2;

// Sets the cell when the game defines the command: a cell naming a command type that the game's
// definitions lack could not be given, and the grid would refuse it.
void SetKnown(RMCommandMenu& menu, const RMApp* application, size_t position, const char* keyword, uint32_t code)
{
    // Without an application or entity manager nothing is set, so the cell stays as the caller
    // left it. A non-zero code still sets the cell, with the command's error.
    const VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities != nullptr &&
        entities->FindType({.className = "command", .typeName = keyword}, RMEntityCommandType::ClassId) != nullptr)
        menu.Set(position, keyword, code);
}

// The order of the list is the order of precedence: the first non-zero code wins, and 0 means that
// no check objected. For {0, 24, 17, 0, 0} the result is 24, so a defeated brigade that can't
// carry cargo reports the cargo error.
uint32_t FirstOf(std::initializer_list<uint32_t> codes)
{
    for (const uint32_t code : codes)
        if (code != 0)
            return code;
    return 0;
}
} // namespace

// The page comes from the scene and counts as 0 without a game or scene. A page that is neither of
// the two leaves the menu untouched.
void RMCity::BuildCommandMenu(RMCommandMenu& menu)
{
    const RMGame* game = GetGame();
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    const uint32_t page = scene != nullptr ? scene->GetCommandPage() : 0;
    if (page == OwnMenuPage)
        BuildOwnMenu(menu);
    else if (page == BuildMenuPage)
        BuildBuildMenu(menu);
}

void RMCity::BuildOwnMenu(RMCommandMenu& menu) const
{
    RMGame* game = GetGame();
    const RMApp* app = GetApplication();
    const auto& selection = game->GetSelection();
    // Only the front of the selection is looked at as a brigade; how many are selected is judged
    // apart, by the count below.
    const RMBrigade* brigade = selection.empty() ? nullptr : GetLinkedBrigade(selection.front());
    const bool one = game->CountSelected(0) == 1;
    const RMBrigadeType* type = brigade != nullptr ? brigade->GetType() : nullptr;
    const bool carries = type != nullptr && type->carrycargo;
    // Passes only for a linked brigade that is the single selected object. It stands first in both
    // supply checks, so with two objects selected the player gets 51 whatever else is wrong.
    const uint32_t alone = brigade != nullptr && one ? 0 : ErrorUnknown;
    const uint32_t defeated = brigade != nullptr && brigade->GetDefeated() ? ErrorRecentlyDefeated : 0;
    const uint32_t recruit = brigade != nullptr && brigade->GetNewRecruit() ? ErrorNewRecruit : 0;

    SetKnown(menu, app, 0, "centercameraselect", 0);
    // Loading draws on the city's own supplies, so the last check reads the city's cargo, while
    // unloading reads the brigade's.
    SetKnown(menu, app, 3, "loadfood",
             FirstOf({alone, carries ? 0 : ErrorCantCarryCargo, defeated, recruit,
                      cargo[CargoSupplies].amount <= 0.0f ? ErrorNoSupply : 0}));
    // carries is true only when brigade is set, so the test order also guards the dereference.
    const bool unloads = carries && brigade->cargo[CargoSupplies].amount > 0.0f;
    SetKnown(menu, app, 4, "unloadfood", FirstOf({alone, defeated, recruit, unloads ? 0 : ErrorCantCarryCargo}));
    // A trireme's passengers go ashore, however many objects are selected.
    if (type != nullptr && type->GetSubclass() == RMBrigadeType::SubclassTrireme)
        SetKnown(menu, app, 5, "deboardunits", brigade->contents.empty() ? ErrorUnknown : 0);
    else
        SetKnown(menu, app, 5, "detachgenerals",
                 brigade != nullptr && one && brigade->HasTypeFlag(BuffHasGeneral) ? 0 : ErrorUnknown);
    SetKnown(menu, app, 6, "buildmenu", 0);
    SetKnown(menu, app, 8, "disband", brigade != nullptr && one && type->disbandable ? 0 : ErrorUnknown);
}

// Own types come first and captor types after them, so when the grid runs short it is the captor
// types that drop out. Both factions are needed: the own one lists the types and the holder is
// asked whether each can be built.
void RMCity::BuildBuildMenu(RMCommandMenu& menu) const
{
    const RMEntityFaction* own = GetFaction();
    const RMEntityFaction* holder = GetControllingFactionEntity();
    if (own == nullptr || holder == nullptr)
        return;
    const RMApp* app = GetApplication();
    size_t placed = 0;
    const auto place = [&](const RMBrigadeType& type, uint32_t index)
    {
        // A faction of more types than the grid holds shows the first eight.
        if (placed >= BuildPositions.size())
            return;
        // The first type goes to cell 6, the fourth to cell 3 and the seventh to cell 0. The
        // position is used up even if SetKnown then refuses the command, which leaves a gap
        // instead of moving later types up.
        const size_t position = BuildPositions[placed++];
        SetKnown(menu, app, position, type.buildcommandent.c_str(), holder->CheckCityForBrigades(type, *this));
        // An empty command type means the cell was not set, so there is no command to carry an
        // index.
        if (menu[position].commandType.empty())
            return;
        // The index tells apart cells that share a build command; variables left from earlier are
        // cleared first.
        auto& variables = menu[position].variables;
        variables.clear();
        variables[RMEntityCommandType::VariableBrigadeIndex] =
            RMEntityCommandType::RMCommandVariableData::FromInt(static_cast<int32_t>(index));
    };
    const std::vector<RMBrigadeType*>& ownTypes = own->GetBrigadeTypes();
    // The index is the place in the faction's full list, counting null and skipped entries, so it
    // doesn't shift with what is shown. A type marked buildcaptorfaction is offered from this list
    // only while the city is held by its own faction.
    for (size_t i = 0; i < ownTypes.size(); ++i)
        if (ownTypes[i] != nullptr && (!ownTypes[i]->buildcaptorfaction || own == holder))
            place(*ownTypes[i], static_cast<uint32_t>(i));
    if (own != holder)
    {
        // Holder types are numbered on from the end of the own list: with 10 own types, the
        // holder's entry 2 gets index 12. The two ranges can't overlap, and whoever reads the
        // index must split it at the same size.
        const std::vector<RMBrigadeType*>& holderTypes = holder->GetBrigadeTypes();
        for (size_t j = 0; j < holderTypes.size(); ++j)
            if (holderTypes[j] != nullptr && holderTypes[j]->buildcaptorfaction)
                place(*holderTypes[j], static_cast<uint32_t>(ownTypes.size() + j));
    }
    SetKnown(menu, app, BackPosition, "buildmenuback", 0);
}
