// NamedIdRecord: building a key-table entry from a UTF-8 name.
#include "vx5/types/NamedIdRecord.h"

#include "vx5/VX5UTF8Strings.h"

NamedIdRecord::NamedIdRecord(const std::string& name_, uint32_t id_, int32_t first_, int32_t second_)
    : id(id_), name(VX5ToWide(name_)), first(first_), second(second_)
{
}
