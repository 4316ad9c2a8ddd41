// RMBrigadeContextReasons: the command error codes that the selection-state record and the context-command
// choice write.
#pragma once

#include "vx5/types/VX5NumericHelpers.h"

#include <cstdint>

// The codes index the command error keys; their texts are the "cmderr..." entries of the command
// error data. 0 means the command may be given.
namespace RMContextReason
{
constexpr uint32_t None = 0;
constexpr uint32_t TerrainBlocked = 1;  // "cmderrterrainblocked"
constexpr uint32_t OutOfBounds = 2;     // "cmderroutofbounds"
constexpr uint32_t NotSupported = 6;    // "cmderrnotsupported"
constexpr uint32_t NotFriendly = 7;     // "cmderrnotfriendly"
constexpr uint32_t Friendly = 8;        // "cmderrfriendly"
constexpr uint32_t NewRecruit = 16;     // "cmderrnewrecruit"
constexpr uint32_t Defeated = 17;       // "cmderrrecentlydefeated"
constexpr uint32_t NotOnShore = 19;     // "cmderrnotonshore"
constexpr uint32_t NoCargo = 22;        // "cmderrnocargo"
constexpr uint32_t CantDropSupply = 23; // "cmderrcantdropsupply"
constexpr uint32_t CantCarryCargo = 24; // "cmderrcantcarrycargo"
constexpr uint32_t NoMorale = 28;       // "cmderrnomorale"
constexpr uint32_t InCombat = 29;       // "cmderrincombat"
constexpr uint32_t OnlyGenerals = 30;   // "cmderronlygenerals"
constexpr uint32_t UnderSiege = 32;     // "cmderrundersiege"
constexpr uint32_t Routed = 35;         // "cmderrrouted"
constexpr uint32_t NoSiegeSpace = 43;   // "cmderrinsufficientsiegespace"
constexpr uint32_t TooEarly = 44;       // "cmderrtutorialbuilding"
constexpr uint32_t ExitBusy = 47;       // "cmderrexitbusy"
constexpr uint32_t SlavesFull = 48;     // "cmderrslavesfull"
constexpr uint32_t MigrantsFull = 49;   // "cmderrmigrantsfull"
constexpr uint32_t NotAllGroup = 50;    // "cmderrnotallgroup"
constexpr uint32_t Unknown = 51;        // "cmderrunknown"

// A slave brigade of this many units takes no more slaves in.
constexpr uint32_t FullSlaveBrigade = 40;

// Ends the candidate lists given to VX5FirstNonZero.
constexpr uint32_t End = VX5ListEndMarker;

// The code when the condition holds, else 0: one candidate of a reason's list.
constexpr uint32_t When(bool condition, uint32_t code)
{
    return condition ? code : 0;
}

// The slots of the context wheel by their role.
constexpr uint32_t MainSlot = 0;    // the main action on the target
constexpr uint32_t CargoSlot = 1;   // cargo into a holding
constexpr uint32_t WorkSlot = 2;    // work, attaching, boarding
constexpr uint32_t CancelSlot = 3;  // cancel
constexpr uint32_t SupplySlot = 5;  // capture or supplies
constexpr uint32_t DestroySlot = 6; // destruction
constexpr uint32_t RangedSlot = 7;  // ranged or inside
} // namespace RMContextReason
