// RMCmdObjectSerializer: the bound serializers of the commandable object's saved state and of its cargo types.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/types/VX5Serialize.h"

#include <memory>
#include <utility>

// A commandable object binds through its own routines: saving appends its keys to the element,
// loading reads them from it (RMCmdObject::Save, RMCmdObject::Load). The savers of the
// subclasses bind it into their own elements.
template <> class VX5BoundSerializer<RMCmdObject> : public VX5BoundSerializerBase<RMCmdObject>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().Save(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().Load(element); }
};

// The object id an element carries: its "id" attribute, or the "id" child of a game saved before
// the id became an attribute; 0 when it has neither.
uint32_t RMLoadSavedObjectId(const VX5XMLTree& element);

// The cargo types by name: "none", "supplies", "ore".
template <>
class VX5BoundSerializer<RMCmdObject::CargoType> : public VX5BoundSerializerEnum<RMCmdObject::CargoType>
{
public:
    VX5BoundSerializer(RMCmdObject::CargoType* object,
                       std::unique_ptr<VX5Serializer<RMCmdObject::CargoType>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMCmdObject::CargoNone, "none"},
                                  {RMCmdObject::CargoSupplies, "supplies"},
                                  {RMCmdObject::CargoOre, "ore"}})
    {
    }
};
