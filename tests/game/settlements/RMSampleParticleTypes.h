// RMSampleParticleTypes: the sample game's definitions of the units' particle types, for the holdings' drawing tests.
#pragma once

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <string>

// The sample definition of that type, cut from the sample's file of the units' particles; empty
// when the file defines no such type.
inline std::string SampleParticleType(const std::string& typeName)
{
    const std::string effects = ReadWholeFile(SampleGameDir() / "Resources/Entities/particles/unit effects.xnt");
    const size_t type = effects.find("<type>" + typeName + "</type>");
    if (type == std::string::npos)
        return std::string();
    const size_t begin = effects.rfind("<entity>", type);
    const size_t end = effects.find("</entity>", type) + std::string("</entity>").size();
    return effects.substr(begin, end - begin);
}
