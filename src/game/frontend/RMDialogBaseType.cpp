// RMDialogBaseType: the dialogs it makes.
#include "game/frontend/RMDialogBaseType.h"

#include "game/frontend/RMDialogBase.h"

#include <new>

VX5EntityBase* RMDialogBaseType::CreateEntity()
{
    return new (std::nothrow) RMDialogBase(this);
}
