// FuzzDocument: reads a fuzz input as an XML document for the targets that load trees.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

// Reads the bytes into document; false when they are not a document (which the reader reports).
inline bool FuzzReadDocument(const uint8_t* data, size_t size, VX5XMLTree& document)
{
    try
    {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        document.ReadStream(in);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
