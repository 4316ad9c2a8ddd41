// VX5XMLElement: the base answers of the node family.
#include "vx5/VX5XMLElement.h"

// Gives node kinds their fallback behaviour: deletion that suits both heap and arena nodes, false
// from the per-kind equality overloads, and text output. A kind overrides the Equals overload for
// itself, so a comparison dispatched to a different kind's overload ends here. WriteText passes
// through the stream form of WriteContent to the pure virtual buffer form, so a kind that supplies
// only the last still answers all three.
void VX5XMLElement::operator delete(VX5XMLElement* node, std::destroying_delete_t)
{
    // The mark is part of the node's own parent field, so it must be read before the destructor
    // runs.
    const bool inArena = node->IsInNodeArena();
    // A destroying delete leaves destruction to this function; the call is virtual, so the derived
    // destructor runs.
    node->~VX5XMLElement();
    if (!inArena)
        ::operator delete(node);
}

bool VX5XMLElement::Equals(const VX5XMLTree&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLAttribute&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLDoubleList&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLFloatList&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLLongList&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLIntList&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLShortList&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLBoolList&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLBool&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLDouble&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLFloat&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLLong&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLInt&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLShort&) const
{
    return false;
}

bool VX5XMLElement::Equals(const VX5XMLCData&) const
{
    return false;
}

void VX5XMLElement::WriteContent(std::ostream& out) const
{
    // A stream without a buffer gets nothing written.
    if (std::streambuf* buffer = out.rdbuf())
        WriteContent(*buffer);
}

void VX5XMLElement::WriteText(std::ostream& out, const std::string&) const
{
    WriteContent(out);
}
