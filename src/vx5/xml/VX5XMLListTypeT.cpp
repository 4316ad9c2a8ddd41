// VX5XMLListTypeT: the Fast Infoset encoding of the typed lists.
#include "vx5/xml/VX5XMLListTypeT.h"

#include "vx5/xml/FIValueTable.h"

// Each list passes itself to the table from its own class, where *this has the concrete list type,
// so Write is resolved for that type at compile time. The table, shared between calls, settles
// whether an index or a literal goes out.
void VX5XMLShortList::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLIntList::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLLongList::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLFloatList::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLDoubleList::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLBoolList::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}
