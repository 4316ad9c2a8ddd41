// VX5LogBufLine: a wide stream buffer that cuts what is written into whole lines.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

// Gathers the characters written through a wide output stream into the current line and hands
// each completed line to EmitLine: at every newline, and at a flush when something was written
// since the last line went out. The newline itself never enters a line; a newline with nothing
// before it gives an empty line. Text written after the last newline waits for the next newline
// or flush. The buffer holds no character array of its own, so every character reaches it at
// once; it is for output only.
class VX5LogBufLine : public std::wstreambuf
{
public:
    ~VX5LogBufLine() override = default;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const wchar_t* text, std::streamsize count) override;
    // Emits the current line when something was written since the last one; answers EmitLine's answer.
    int sync() override;

    // Receives each completed line (GetLine); answers 0 on success.
    virtual int32_t EmitLine() = 0;

    const std::wstring& GetLine() const { return m_line; }
    // Forgets the current line, and that anything was written, without emitting.
    void DiscardLine();

private:
    std::wstring m_line;
    bool m_pending = false;
};
