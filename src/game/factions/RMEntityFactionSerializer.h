// RMEntityFactionSerializer: the saved-game bindings of a faction ("faction" elements) and of one alliance record.
#pragma once

#include "game/factions/RMEntityFaction.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5Serialize.h"

class RMApp;

// One alliance record: the children "cost", "expdate" and "msg", always written.
template <>
class VX5BoundSerializer<RMEntityFaction::Alliance> : public VX5BoundSerializerBase<RMEntityFaction::Alliance>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override;
    void DoLoad(const VX5XMLTree& element) override;
};

// The faction-pointer serializer knows the application whose entity manager makes loaded factions.
template <> class VX5Serializer<RMEntityFaction*> : public VX5SerializerBase<RMEntityFaction*>
{
public:
    VX5Serializer() = default;
    explicit VX5Serializer(RMApp* application) : m_application(application) {}
    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application = nullptr;
};

// Saving a null faction raises "This should never happen; the save code assumes that the object
// has been initialized.  Did you specify .Default() for the serializer object?". Loading makes a
// new faction (RMEntityFaction::Load) and hands it to the bound pointer, whose holder owns it from
// then on; a pointer that held a faction before is overwritten, not freed.
template <> class VX5BoundSerializer<RMEntityFaction*> : public VX5BoundSerializerBase<RMEntityFaction*>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override;
    void DoLoad(const VX5XMLTree& element) override;
};
