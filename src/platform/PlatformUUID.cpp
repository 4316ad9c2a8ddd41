// PlatformUUID: random UUIDs from the kernel's random source.
#include "platform/PlatformUUID.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/random.h>

PlatformUUIDFields PlatformCreateUUID()
{
    uint8_t bytes[16];
    size_t filled = 0;
    while (filled < sizeof(bytes))
    {
        const ssize_t got = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("No random bytes for a UUID: ") + std::strerror(errno));
        }
        filled += static_cast<size_t>(got);
    }
    PlatformUUIDFields fields;
    fields.data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                   static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    fields.data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    // Version 4: the high four bits of the third field.
    fields.data3 = static_cast<uint16_t>(((bytes[6] & 0x0F) | 0x40) << 8 | bytes[7]);
    std::memcpy(fields.data4.data(), bytes + 8, 8);
    // The variant: the two high bits of the first byte of the last part are 10.
    fields.data4[0] = static_cast<uint8_t>((fields.data4[0] & 0x3F) | 0x80);
    return fields;
}
