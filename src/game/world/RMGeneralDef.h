// RMGeneralDef: the definition of a general waiting in the general pool, and how it is saved.
#pragma once

#include "vx5/types/VX5Serialize.h"

#include <array>
#include <cstdint>
#include <string>

/*
 A general that is not on the map: the brigade type to create, four skills and three texts of the
 game's string table (held as string indexes, saved by the strings' names). Saved as child
 elements, each left out when it equals its default: "brigadent" ("general"), "initiative",
 "logistics", "heroics", "engineering" (0 each), "name", "tooltip", "pedia" (no string); a
 missing one reads as its default. A string name the game's table does not hold is refused with
 the table's error.
*/
struct RMGeneralDef
{
    static constexpr const char* DefaultBrigadeType = "general";

    std::string brigadeType = DefaultBrigadeType;
    int32_t initiative = 0;
    int32_t logistics = 0;
    int32_t heroics = 0;
    int32_t engineering = 0;
    uint32_t name = 0;
    uint32_t tooltip = 0;
    uint32_t pedia = 0;

    bool operator==(const RMGeneralDef&) const = default;

    void SaveTo(VX5XMLTree& element) const;
    void LoadFrom(const VX5XMLTree& element);
};

template <> class VX5BoundSerializer<RMGeneralDef> : public VX5BoundSerializerBase<RMGeneralDef>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().SaveTo(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().LoadFrom(element); }
};
