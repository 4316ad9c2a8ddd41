// VX5FastInfosetReader: refuses Fast Infoset documents until their reader is built.
#include "vx5/xml/VX5FastInfosetReader.h"

#include "vx5/xml/VX5XMLException.h"

void VX5XMLReadFastInfoset(VX5XMLTree&, std::istream&)
{
    VX5_THROW(VX5XMLException, L"Fast Infoset documents cannot be read yet.");
}
