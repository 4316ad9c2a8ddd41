// VX5XMLListType: the abstract typed list among the value nodes.
#pragma once

#include "vx5/xml/VX5XMLDataAny.h"

#include <cstdint>

/*
 * A value node holding a list of typed items (VX5XMLListTypeT and its named kinds). The getters
 * with an index read an item; those without read item 0.
 */
class VX5XMLListType : public VX5XMLDataAny
{
public:
    VX5XMLListType* Clone() const override = 0;
    VX5XMLListType* AsListType() override { return this; }
    // The number of items.
    virtual uint32_t GetCount() const = 0;
};
