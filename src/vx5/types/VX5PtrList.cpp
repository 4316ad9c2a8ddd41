// VX5PtrList: the list's error for positions that are not element nodes.
#include "vx5/types/VX5PtrList.h"

#include "vx5/VX5Exception.h"

void VX5PtrListRaiseBadPosition()
{
    VX5_THROW(VX5Exception, L"The position is not an element of the pointer list.");
}
