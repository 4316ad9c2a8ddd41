// VX5XMLTreeSerializer: the bound serializer of a member that is itself an XML element.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/xml/VX5XMLTree.h"

// Saving makes the target element a copy of the member (name, children, attributes); loading
// makes the member a copy of the element. Saved as a child, the copy then takes the child's
// name; loaded from children, the member is a copy of the last child of the name, its name
// included. There is no text form.
template <> class VX5BoundSerializer<VX5XMLTree> : public VX5BoundSerializerBase<VX5XMLTree>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { element.Assign(Object()); }
    void DoLoad(const VX5XMLTree& element) override { Object().Assign(element); }
};
