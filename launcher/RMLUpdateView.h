// RMLUpdateView: the controls through which the update machine shows its progress (the launcher's window, or a text stand-in).
#pragma once

#include <cstdint>
#include <string>

class RMLUpdateView
{
public:
    virtual ~RMLUpdateView() = default;
    // The status line's text.
    virtual void SetStatusText(const std::wstring& text) = 0;
    // The label over the progress bar: the file being downloaded, or nothing.
    virtual void SetDownloadLabel(const std::wstring& text) = 0;
    // The progress bar, 0 to 100.
    virtual void SetProgress(uint32_t percent) = 0;
    virtual void SetPlayEnabled(bool enabled) = 0;
    // Repaints the status line and the "Play!" button.
    virtual void Refresh() = 0;
};
