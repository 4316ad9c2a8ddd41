// RMLTextView: status and download lines written once each.
#include "RMLTextView.h"

#include "vx5/VX5UTF8Strings.h"

#include <utility>

// Passes status texts and download labels to the writer as lines, remembering the last of each so
// that a repeat writes nothing.
RMLTextView::RMLTextView(PlatformTextWriter writer) : m_writer(std::move(writer)) {}

void RMLTextView::SetStatusText(const std::wstring& text)
{
    if (text == m_statusText)
        return;
    m_statusText = text;
    if (!text.empty())
        m_writer(VX5ToNarrow(text) + "\n");
}

void RMLTextView::SetDownloadLabel(const std::wstring& text)
{
    if (text == m_downloadLabel)
        return;
    // An empty label is stored but not written, so the same file name after it is written again.
    m_downloadLabel = text;
    if (!text.empty())
        m_writer("  " + VX5ToNarrow(text) + "\n");
}
