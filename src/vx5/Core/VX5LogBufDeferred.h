// VX5LogBufDeferred: a line buffer that passes each line, after a prefix, on to another stream.
#pragma once

#include "vx5/Core/VX5LogBufLine.h"

#include <ostream>
#include <string>

// Writes each completed line as the prefix followed by the line into a target stream, then
// flushes the target, so that a target made of line buffers receives it as one line. The target
// is reached through a pointer to its owner's stream pointer, read at every write: the receiving
// stream may be made, replaced or removed after this buffer. While there is no target, whatever
// is written is dropped, and nothing of it is kept for later. Neither pointer is owned.
class VX5LogBufDeferred : public VX5LogBufLine
{
public:
    VX5LogBufDeferred(std::wostream* const* target, std::wstring prefix);

    const std::wstring& GetPrefix() const { return m_prefix; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const wchar_t* text, std::streamsize count) override;
    int32_t EmitLine() override;

private:
    // The stream lines go to now; null when there is none.
    std::wostream* GetTarget() const { return m_target ? *m_target : nullptr; }

    std::wstring m_prefix;
    std::wostream* const* m_target;
};
