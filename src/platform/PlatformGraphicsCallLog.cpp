// PlatformGraphicsCallLog: recording calls and looking up forced answers.
#include "platform/PlatformGraphicsCallLog.h"

#include <utility>

// Switching the record off stops only the storing; forced answers still apply.
void PlatformGraphicsCallLog::Record(PlatformGraphicsCall call, std::string text, PlatformResult result)
{
    if (m_enabled)
        m_records.push_back(PlatformGraphicsCallRecord{call, std::move(text), result});
}

std::vector<std::string> PlatformGraphicsCallLog::GetTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(m_records.size());
    for (const PlatformGraphicsCallRecord& record : m_records)
        texts.push_back(record.text);
    return texts;
}

std::optional<PlatformResult> PlatformGraphicsCallLog::GetForced(PlatformGraphicsCall call) const
{
    // A lookup with find adds no entry, so an operation without a forced answer stays unforced.
    const auto found = m_forced.find(call);
    if (found == m_forced.end())
        return std::nullopt;
    return found->second;
}

bool PlatformGraphicsCallLog::IsFailureForced(PlatformGraphicsCall call, PlatformResult& result) const
{
    const std::optional<PlatformResult> forced = GetForced(call);
    // A forced success code answers false here, because the operation must still run; Answer puts
    // that code in later. The result is left untouched on false.
    if (!forced || PlatformSucceeded(*forced))
        return false;
    result = *forced;
    return true;
}

PlatformResult PlatformGraphicsCallLog::Answer(PlatformGraphicsCall call, std::string text,
                                               PlatformResult result)
{
    const std::optional<PlatformResult> forced = GetForced(call);
    // Only a success is replaced, so a real failure is still reported even when a success code is
    // forced.
    if (forced && PlatformSucceeded(result))
        result = *forced;
    // Recorded after the replacement, so the log holds the same result the caller gets.
    Record(call, std::move(text), result);
    return result;
}
