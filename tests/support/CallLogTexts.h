// CallLogTexts: the texts of one kind of call in a headless device's call log.
#pragma once

#include "platform/PlatformGraphicsCallLog.h"

#include <string>
#include <vector>

// The texts of the log's records of that call, in order.
inline std::vector<std::string> CallTexts(const PlatformGraphicsCallLog& log, PlatformGraphicsCall which)
{
    std::vector<std::string> calls;
    for (const auto& record : log.GetRecords())
        if (record.call == which)
            calls.push_back(record.text);
    return calls;
}
