// RMLTextView: the update's status lines as text, for the launcher while it runs without its window.
#pragma once

#include "RMLUpdateView.h"
#include "platform/PlatformStandardError.h"

#include <string>

// Writes each new status line, and each file as its download starts, as one line of text.
class RMLTextView final : public RMLUpdateView
{
public:
    explicit RMLTextView(PlatformTextWriter writer);

    void SetStatusText(const std::wstring& text) override;
    void SetDownloadLabel(const std::wstring& text) override;
    void SetProgress(uint32_t) override {}
    void SetPlayEnabled(bool) override {}
    void Refresh() override {}

private:
    PlatformTextWriter m_writer;
    std::wstring m_statusText;
    std::wstring m_downloadLabel;
};
