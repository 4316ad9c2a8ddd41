// VX5ValueKinds: the codes that name the kind of a value passed by pointer, and the conversions
// between kinds.
#pragma once

#include <cstdint>

// Configuration reads, expression variables and variable resolvers exchange single values as a
// pointer plus one of these codes. The pointer designates an existing object of the kind:
//   int      int32_t                 uint     uint32_t              short    int16_t
//   float    float                   bool     bool (one byte)       string   std::string (UTF-8)
//   wstring  std::wstring            vector2/3/4  two, three or four consecutive floats
//   xml      as a destination a VX5XMLTree; as a source any XML node, passed as a
//            pointer to VX5XMLElement
// The other codes (10, 11, 13 and above) name no kind.
enum VX5ValueKind : uint32_t
{
    VX5ValueKindInt = 0,
    VX5ValueKindUInt = 1,
    VX5ValueKindShort = 2,
    VX5ValueKindFloat = 3,
    VX5ValueKindBool = 4,
    VX5ValueKindString = 5,
    VX5ValueKindWString = 6,
    VX5ValueKindVector2 = 7,
    VX5ValueKindVector3 = 8,
    VX5ValueKindVector4 = 9,
    VX5ValueKindXML = 12,
};

// The kind slot of an empty owned value.
constexpr uint32_t VX5ValueKindNone = 0xFFFFFFFFu;

// Converts the source value into the destination object. Answers 1 when a value was written, 0
// when either pointer is null or the pair of kinds has no conversion (nothing is written then).
// Texts are read as the C library reads numbers (VX5NumberText); narrow texts are UTF-8.
// Raises VX5Exception "XML element is not a data element." when an XML source that is not a
// value node is asked for any kind but xml, the XML errors when a text converted to xml is not
// well-formed, the lexical-cast error when a value node's text is not a number of the kind, and
// VX5UnicodeException when a narrow text converted to a wide one is not UTF-8.
uint32_t ConvertValue(void* destination, uint32_t destinationKind, const void* source, uint32_t sourceKind);

// Byte size of a kind's storage as the binary configuration values count it: 4 for int, uint,
// float and string, 2 for short, 1 for bool, 8, 12 and 16 for the vectors, 0 for the rest.
uint32_t ValueSize(uint32_t kind);

// Keeps one value in heap storage owned by the caller's pair of slots (storage, kind). A pair
// whose storage is null or whose kind is VX5ValueKindNone is empty.
// - Either slot or the source null: answers 0.
// - A pair that holds a value keeps its kind: the source is converted into it (ConvertValue).
// - An empty pair takes the source's kind; for int, uint, short, float, bool and string it gets
//   new storage holding a copy of the source (answers 1), for other kinds it stays without
//   storage (answers 0).
// Storage in a pair comes only from SetOwnedValue; FreeOwnedValue releases it.
uint32_t SetOwnedValue(void** storage, uint32_t* kind, const void* source, uint32_t sourceKind);
// Deletes the pair's storage and leaves the pair empty (null storage, kind VX5ValueKindNone).
void FreeOwnedValue(void** storage, uint32_t* kind);
