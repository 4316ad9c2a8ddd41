// PlatformComputerName: the host name from the system.
#include "platform/PlatformComputerName.h"

#include <unistd.h>

std::string PlatformGetComputerName()
{
    // Host names may be longer than the 15 characters the reports use, and gethostname need not
    // terminate a name it had to cut, so the buffer is larger and terminated here.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof(buffer) - 1) != 0)
        return std::string();
    std::string name(buffer);
    if (name.size() > PlatformComputerNameMaxLength)
        name.resize(PlatformComputerNameMaxLength);
    return name;
}
