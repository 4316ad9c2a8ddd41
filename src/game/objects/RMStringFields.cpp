// RMStringFields: finding a field of a compound string by its code.
#include "game/objects/RMStringFields.h"

#include "vx5/VX5Language.h"

bool RMFindStringField(const VX5Language& strings, uint32_t text, const char* field, uint32_t& index)
{
    uint32_t member = 0;
    if (text > 0xFFFF || !strings.TryFindIndex(field, member) || member > 0xFFFF)
        return false;
    const auto category = static_cast<uint16_t>(text);
    const auto code = static_cast<uint16_t>(member);
    if (!strings.HasStringCode(category, code))
        return false;
    index = strings.FindIndexByCode(category, code);
    return true;
}
