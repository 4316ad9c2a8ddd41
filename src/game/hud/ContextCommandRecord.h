// ContextCommandRecord: one cell of the command grid and one entry of the context wheel.
#pragma once

#include <cstdint>
#include <string>

// The command type name (empty: no command) and the error code (0: the command may be given now).
struct ContextCommandRecord
{
    std::string commandType;
    uint32_t error = 0;
};
