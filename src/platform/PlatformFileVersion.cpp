// PlatformFileVersion: the version text compiled into the program.
#include "platform/PlatformFileVersion.h"

#ifndef QUENDRAL_FILE_VERSION
#define QUENDRAL_FILE_VERSION ""
#endif

std::string PlatformGetFileVersion()
{
    return QUENDRAL_FILE_VERSION;
}
