// Fuzz target: the Fast Infoset decoders on hostile input answer or raise and never read past the input.
// A length they accept must then be readable in full.
#include "vx5/VX5BitStream.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace
{
// Skips to the given bit position of the current or the next octet.
void MoveTo(VX5BitStream& bits, uint8_t position)
{
    bits.SkipBits((position + 8u - bits.GetBitPosition()) % 8u);
}

// Reads the octets a decoder announced: the input is known to hold them, so this must not fail.
void ReadAnnounced(VX5BitStream& bits, uint64_t count)
{
    try
    {
        FIGetOctets(bits, count);
    }
    catch (const VX5Exception&)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::stringbuf source(std::string(reinterpret_cast<const char*>(data), size));
    VX5BitStream bits(&source, true);
    try
    {
        if (size > 0 && (data[0] & 0xF0) == 0xE0)
            FIGetDocumentHeader(bits);
        for (int step = 0; step < 10000; ++step)
        {
            // Three bits choose the next decoder; they come from the input like everything else.
            switch (bits.ReadBits8(3))
            {
            case 0:
                MoveTo(bits, FISecondBit);
                FIGetIndex(bits);
                break;
            case 1:
                MoveTo(bits, bits.ReadBit() ? FIThirdBit : FIFourthBit);
                FIGetIndex(bits);
                break;
            case 2:
            {
                const uint8_t starts[] = {FISecondBit, FIFifthBit, FISeventhBit, FISecondBit};
                MoveTo(bits, starts[bits.ReadBits8(2)]);
                ReadAnnounced(bits, FIGetNonEmptyOctetStringLength(bits));
                break;
            }
            case 3:
            {
                MoveTo(bits, FIFirstBit);
                std::wstring name;
                FIGetIdentifyingStringOrIndex(bits, name);
                break;
            }
            case 4:
            case 5:
            {
                MoveTo(bits, bits.ReadBit() ? FIFirstBit : FIThirdBit);
                const FINonIdentifyingHeader header = FIGetNonIdentifyingHeader(bits);
                if (header.isIndex)
                    break;
                if (header.algorithm == FIAlgorithm::Boolean)
                {
                    const uint32_t unused = bits.ReadBits8(4);
                    const uint64_t items = FIGetBooleanItemCount(header.octetCount, unused);
                    bits.SkipBits(static_cast<uint32_t>(items % 100000));
                    bits.Align();
                }
                else if (header.algorithm)
                {
                    FIGetAlgorithmItemCount(*header.algorithm, header.octetCount);
                    ReadAnnounced(bits, header.octetCount);
                }
                else
                {
                    ReadAnnounced(bits, header.octetCount);
                }
                break;
            }
            case 6:
                MoveTo(bits, bits.ReadBit() ? FIFifthBit : FISeventhBit);
                FIGetSmallInteger(bits);
                break;
            default:
                bits.PeekBits(bits.ReadBits8(3) + 1u);
                bits.Align();
                break;
            }
        }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
