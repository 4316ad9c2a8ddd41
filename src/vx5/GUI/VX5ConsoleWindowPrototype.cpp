// VX5ConsoleWindowPrototype: makes a VX5ConsoleWindowType from a definition.
#include "vx5/GUI/VX5ConsoleWindowPrototype.h"

#include "vx5/GUI/VX5ConsoleWindowType.h"

#include <new>

VX5EntityBaseType* VX5ConsoleWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5ConsoleWindowType(application, node);
}
