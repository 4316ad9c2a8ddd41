// VX5LogBufDeferred: lines with a prefix into a target stream that may come and go.
#include "vx5/Core/VX5LogBufDeferred.h"

#include <utility>

VX5LogBufDeferred::VX5LogBufDeferred(std::wostream* const* target, std::wstring prefix)
    : m_prefix(std::move(prefix)), m_target(target)
{
}

VX5LogBufDeferred::int_type VX5LogBufDeferred::overflow(int_type c)
{
    if (!GetTarget())
    {
        // A partial line from before the target went away would otherwise surface later.
        DiscardLine();
        return traits_type::not_eof(c);
    }
    return VX5LogBufLine::overflow(c);
}

std::streamsize VX5LogBufDeferred::xsputn(const wchar_t* text, std::streamsize count)
{
    if (!GetTarget())
    {
        DiscardLine();
        return count;
    }
    return VX5LogBufLine::xsputn(text, count);
}

int32_t VX5LogBufDeferred::EmitLine()
{
    std::wostream* target = GetTarget();
    if (!target)
        return 0;
    // Written raw, without a newline: the flush is what ends the line at the target.
    target->write(m_prefix.data(), static_cast<std::streamsize>(m_prefix.size()));
    target->write(GetLine().data(), static_cast<std::streamsize>(GetLine().size()));
    target->flush();
    return 0;
}
