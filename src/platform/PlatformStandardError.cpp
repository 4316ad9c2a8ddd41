// PlatformStandardError: writing to standard error.
#include "platform/PlatformStandardError.h"

#include <cstdio>

void PlatformWriteStandardError(const std::string& utf8Text)
{
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stderr);
    std::fflush(stderr);
}
