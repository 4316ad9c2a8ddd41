// RMBrigadeTestSupport: brigades made from their types as the entity manager makes them, for the tests of every subsystem.
#pragma once

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"

#include <memory>

// A brigade of the type, its use counted as the entity manager counts it. While a game runs the
// brigade is in the game's brigade list until it goes. The type must outlive it.
inline std::unique_ptr<RMBrigade> RMMakeBrigade(RMBrigadeType& type)
{
    type.IncrementUseCount();
    return std::unique_ptr<RMBrigade>(type.CreateInstance());
}

// Holds the type of an RMSelfTypedBrigade, built before the brigade and gone after it.
struct RMBrigadeTypeHolder
{
    std::unique_ptr<RMBrigadeType> ownType;
};

// A brigade with a type of its own made without a definition (every default, no article), for
// tests that make brigades where no brigade type lives. OwnType lets a test set type fields.
class RMSelfTypedBrigade : private RMBrigadeTypeHolder, public RMBrigade
{
public:
    explicit RMSelfTypedBrigade(RMApp* application)
        : RMWorldObject(application), RMBrigadeTypeHolder{CountedType(application)}, RMBrigade(ownType.get())
    {
    }
    RMBrigadeType& OwnType() { return *ownType; }

private:
    static std::unique_ptr<RMBrigadeType> CountedType(RMApp* application)
    {
        auto type = std::make_unique<RMBrigadeType>(application, nullptr);
        type->IncrementUseCount();
        return type;
    }
};
