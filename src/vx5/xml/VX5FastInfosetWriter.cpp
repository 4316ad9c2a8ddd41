// VX5FastInfosetWriter: the depth-first walk that writes elements, attributes, chunks and terminators.
#include "vx5/xml/VX5FastInfosetWriter.h"

#include "vx5/VX5BitStream.h"
#include "vx5/xml/FINameWriter.h"
#include "vx5/xml/FIValueTable.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLListType.h"
#include "vx5/xml/VX5XMLTree.h"

#include <string_view>
#include <vector>

namespace
{
// The writer's tables, created for one document.
struct FIWriteVocabulary
{
    FINameWriter localNames;
    FIValueTable attributeValues;
    FIValueTable contentChunks;
};

void CheckPosition(const VX5BitStream& bits, uint8_t position, const wchar_t* message)
{
    if (bits.GetBitPosition() != position)
        VX5_THROW(VX5XMLException, message);
}

// The literal qualified-name form without prefix and namespace: 1111 (elements, from the third
// bit) or 11110 (attributes, from the second), then the two absent-component bits.
// On the first bit (where every element starts) the header is one whole octet.
void PutElementStart(VX5BitStream& bits, const VX5XMLTree& element, FIWriteVocabulary& vocabulary)
{
    const VX5XMLTree::AttributeMap& attributes = element.GetAttributes();
    if (bits.GetBitPosition() == FIFirstBit)
    {
        bits.WriteBitField(attributes.empty() ? 0x3C : 0x7C, 8);
    }
    else
    {
        bits.WriteBit(false);
        CheckPosition(bits, FISecondBit,
                      L"Expected to be writing the second bit of a byte before encoding an element.");
        bits.WriteBit(!attributes.empty());
        CheckPosition(bits, FIThirdBit,
                      L"Expected to be writing the third bit of a byte before encoding an element name.");
        bits.WriteBitField(0x3C, 6); // 1111, no prefix, no namespace
    }
    vocabulary.localNames.Put(bits, element.GetStoredName());
    if (attributes.empty())
        return;
    for (auto attribute = attributes.begin(); attribute != attributes.end();)
    {
        const auto& [name, value] = *attribute;
        if (++attribute != attributes.end())
        {
            attribute->first.PrefetchOctets();
            __builtin_prefetch(attribute->second);
        }
        if (bits.GetBitPosition() == FIFirstBit)
        {
            bits.WriteBitField(0x78, 8);
        }
        else
        {
            bits.WriteBit(false);
            CheckPosition(bits, FISecondBit,
                          L"Expected to be writing to the second bit before encoding an attribute name");
            bits.WriteBitField(0x78, 7); // 11110, no prefix, no namespace
        }
        vocabulary.localNames.Put(bits, name);
        CheckPosition(bits, FIFirstBit,
                      L"Expected to be writing to the first bit before encoding an attribute value");
        value->WriteFastInfosetValue(bits, vocabulary.attributeValues);
    }
    bits.WriteBitField(FITerminator, FITerminatorBits);
}

// Character data without text and lists without items have no chunk: chunks are never empty. A
// boolean list without items still has its octet (the unused count 4), so it is written.
bool HasChunk(const VX5XMLDataAny& value)
{
    if (const VX5XMLCData* text = value.AsCData())
        return !text->text.empty();
    if (const VX5XMLListType* list = value.AsListType())
        return list->GetCount() != 0 || value.AsBoolList();
    return true;
}

void PutChunk(VX5BitStream& bits, const VX5XMLDataAny& value, FIWriteVocabulary& vocabulary)
{
    bits.WriteBitField(0x2, 2); // 10: a character chunk
    value.WriteFastInfosetValue(bits, vocabulary.contentChunks);
}

// A walk over a tree spread over the heap waits on memory at every node. The next sibling's
// node is asked for while this one is written, and an element's name, first attribute and first
// child as soon as the element is reached, so that these loads overlap instead of queueing.
void PrefetchNext(VX5XMLTree::ChildList::const_iterator next, VX5XMLTree::ChildList::const_iterator end)
{
    if (next != end)
        __builtin_prefetch(*next);
}

void PrefetchContents(const VX5XMLTree& element)
{
    element.GetStoredName().PrefetchOctets();
    if (!element.GetAttributes().empty())
    {
        const auto& [name, value] = *element.GetAttributes().begin();
        name.PrefetchOctets();
        __builtin_prefetch(value);
    }
    if (!element.GetChildren().empty())
        __builtin_prefetch(element.GetChildren().front());
}

// Elements and chunks start on an octet: after a terminator on the first half, pad.
void PadBeforeItem(VX5BitStream& bits)
{
    if (bits.GetBitPosition() == FIFifthBit)
        bits.WriteBitField(0x0, 4);
}

// A depth-first walk with a stack of its own: the depth of a tree never reaches the program's stack.
void PutDocument(VX5BitStream& bits, const VX5XMLTree& root)
{
    struct Frame
    {
        VX5XMLTree::ChildList::const_iterator next;
        VX5XMLTree::ChildList::const_iterator end;
    };
    FIWriteVocabulary vocabulary;
    FIPutDocumentHeader(bits);
    PadBeforeItem(bits);
    PutElementStart(bits, root, vocabulary);
    std::vector<Frame> frames{{root.GetChildren().begin(), root.GetChildren().end()}};
    while (!frames.empty())
    {
        Frame& top = frames.back();
        if (top.next == top.end)
        {
            bits.WriteBitField(FITerminator, FITerminatorBits);
            frames.pop_back();
            continue;
        }
        const VX5XMLElement& node = **top.next++;
        PrefetchNext(top.next, top.end);
        if (const VX5XMLTree* element = node.AsTree())
        {
            PrefetchContents(*element);
            PadBeforeItem(bits);
            PutElementStart(bits, *element, vocabulary);
            frames.push_back({element->GetChildren().begin(), element->GetChildren().end()});
        }
        else if (const VX5XMLDataAny* value = node.AsDataAny(); value && HasChunk(*value))
        {
            PadBeforeItem(bits);
            PutChunk(bits, *value, vocabulary);
        }
        // Anything else (attribute carriers) writes nothing, not even the padding before it.
    }
    bits.WriteBitField(FITerminator, FITerminatorBits);
}
} // namespace

void VX5XMLWriteFastInfoset(const VX5XMLTree& root, std::ostream& out)
{
    std::streambuf* buffer = out.rdbuf();
    if (!buffer)
        VX5_THROW(VX5XMLException, L"The Fast Infoset stream has no buffer to write to.");
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(buffer, true);
    try
    {
        PutDocument(bits, root);
    }
    catch (...)
    {
        // The octets written so far stay whole; the failure that stopped the write is the one reported.
        try
        {
            bits.FlushByte();
        }
        catch (const VX5Exception&)
        {
        }
        throw;
    }
    bits.FlushByte();
}

void VX5XMLTree::WriteFastInfoset(std::ostream& out) const
{
    VX5XMLWriteFastInfoset(*this, out);
}
