// Fuzz target: the constants of any HLSL text are read or refused, and every constant read lies
// inside its register file.
#include "platform/PlatformHLSLConstantReader.h"
#include "platform/PlatformShaderRegisterAllocator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlatformShaderConstantTable table;
    std::string error;
    if (!PlatformReadHLSLConstants(text, table, error))
        return 0;
    for (const PlatformShaderConstant& constant : table.GetConstants())
    {
        const uint32_t limit = PlatformShaderRegisterLimit(constant.registerSet);
        if (constant.registerCount == 0 || constant.registerIndex > limit ||
            constant.registerCount > limit - constant.registerIndex)
            std::abort();
    }
    return 0;
}
