// RMScriptCommandAddPressurePlate: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddPressurePlate.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "game/world/RMPressurePlateManager.h"
#include "vx5/Core/VX5ScriptException.h"

#include <algorithm>

namespace
{
// Creates a pressure plate while the script line is read and hands it to the game when the command
// runs. The presence of the unit-tag option picks the kind of plate, and the plate then reads and
// writes its own parameters, so the command knows nothing of their layout.
constexpr const wchar_t* UnitTagOption = L"-unittag";

// Whether a token still free names the dynamic plate's option; nothing is consumed, so the plate
// finds it again when it reads its own parameters.
bool HasFreeUnitTag(const SerializerKeyList& list)
{
    const SerializerKeyList::Tokens& tokens = list.GetTokens();
    // Tokens already taken by an earlier read are passed over, and the option must match exactly.
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const SerializerKeyList::Entry& entry)
                       { return entry.available && entry.token == UnitTagOption; });
}
} // namespace

// Constructor and destructor are defined here, where RMPressurePlate is a complete type; the
// header only declares it, and the unique_ptr cannot delete an incomplete type.
RMScriptCommandAddPressurePlate::RMScriptCommandAddPressurePlate() = default;
RMScriptCommandAddPressurePlate::~RMScriptCommandAddPressurePlate() = default;

uint32_t RMScriptCommandAddPressurePlate::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->GetPressurePlates().AddPlate(std::move(m_plate));
    return Done;
}

void RMScriptCommandAddPressurePlate::ReadParams(SerializerKeyList& list)
{
    std::unique_ptr<RMPressurePlateStatic> plate;
    if (HasFreeUnitTag(list))
        plate = std::make_unique<RMPressurePlateDynamic>();
    else
        plate = std::make_unique<RMPressurePlateStatic>();
    // Read into the local plate first: if this throws, the new plate is freed and the one held
    // before stays in place.
    plate->ReadParameters(list);
    m_plate = std::move(plate);
}

void RMScriptCommandAddPressurePlate::AppendParams(std::wstring& line)
{
    if (m_plate == nullptr)
        return;
    // The cast accepts both kinds, since the dynamic plate derives from the static one; it can
    // fail for a plate given through SetPlate.
    auto* plate = dynamic_cast<RMPressurePlateStatic*>(m_plate.get());
    if (plate == nullptr)
        VX5_THROW(VX5ScriptException, "Unknown pressure plate type!");
    plate->AppendParameters(line);
}

void RMScriptCommandAddPressurePlate::SetPlate(std::unique_ptr<RMPressurePlate> plate)
{
    m_plate = std::move(plate);
}
