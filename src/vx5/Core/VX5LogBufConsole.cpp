// VX5LogBufConsole: keeping the console's lines and moving them into the console window's page.
#include "vx5/Core/VX5LogBufConsole.h"

#include "vx5/GUI/VX5ConsoleState.h"
#include "vx5/GUI/VX5ConsoleWindow.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace
{
// A line of output as the page shows it: a left-aligned paragraph of plain text.
VX5XMLTree* Paragraph(const std::wstring& line)
{
    auto* paragraph = new VX5XMLTree(L"p", new VX5XMLCData(line));
    paragraph->SetAttribute(L"align", new VX5XMLCData(L"left"));
    return paragraph;
}

// Keeps the newest count children of the document. Its children are never removed one by one,
// so the kept ones are copied into a fresh document that takes its place.
void KeepNewest(VX5XMLTree& document, size_t count)
{
    const VX5XMLTree::ChildList& children = document.GetChildren();
    if (children.size() <= count)
        return;
    VX5XMLTree kept;
    kept.SetName(document.GetName());
    for (auto child = std::next(children.begin(), static_cast<std::ptrdiff_t>(children.size() - count));
         child != children.end(); ++child)
        kept.AddChild((*child)->Clone());
    document.Assign(kept);
}
} // namespace

VX5LogBufConsole::VX5LogBufConsole(VX5App* application) : m_application(application) {}

int32_t VX5LogBufConsole::EmitLine()
{
    m_lines.push_back(GetLine());
    ++m_newLines;
    const uint32_t keep = VX5ConsoleState::Instance().GetMaxOutputLines();
    while (m_lines.size() > keep)
        m_lines.pop_front();
    Flush();
    return 0;
}

void VX5LogBufConsole::Flush()
{
    VX5RootWindow* const root = m_application ? m_application->GetRootWindow() : nullptr;
    auto* const console =
        root ? static_cast<VX5ConsoleWindow*>(root->FindChildOfClass(typeid(VX5ConsoleWindow), false))
             : nullptr;
    VX5EntityGUIPageLayout* const output = console ? console->FindPageLayout("Output", false) : nullptr;
    if (!output)
        return;
    VX5XMLTree& document = output->GetDocument();
    const size_t count =
        document.GetChildren().empty() ? m_lines.size() : std::min<size_t>(m_newLines, m_lines.size());
    for (auto line = m_lines.end() - static_cast<std::ptrdiff_t>(count); line != m_lines.end(); ++line)
        document.AddChild(Paragraph(*line));
    m_newLines = 0;
    KeepNewest(document, VX5ConsoleState::Instance().GetMaxOutputLines());
    output->InvalidateText();
    output->ScrollToEnd();
}
