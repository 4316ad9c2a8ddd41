// RMMessageLog: queueing, pacing, and the lines of the log's document.
#include "game/hud/RMMessageLog.h"

#include "vx5/VX5Log.h"
#include "vx5/xml/VX5XMLCData.h"

#include <algorithm>
#include <string>
#include <vector>

float RMMessageLog::s_timer = 0.0f;

namespace
{
bool HasId(const VX5XMLTree& element, const wchar_t* id)
{
    const VX5XMLDataAny* value = element.GetAttribute(L"id");
    if (value == nullptr)
        return false;
    const auto text = value->GetText();
    return text && *text == id;
}
} // namespace

void RMMessageLog::HideVerboseParts(VX5XMLTree& message)
{
    // Depth first, without recursion: a message may nest deeply.
    std::vector<VX5XMLTree*> pending{&message};
    while (!pending.empty())
    {
        VX5XMLTree* element = pending.back();
        pending.pop_back();
        for (VX5XMLElement* child : element->GetChildren())
            if (VX5XMLTree* tree = child->AsTree())
            {
                if (HasId(*tree, L"verbose"))
                    tree->SetAttribute(L"visible", new VX5XMLCData(L"false"));
                pending.push_back(tree);
            }
    }
}

void RMMessageLog::Add(std::unique_ptr<VX5XMLTree> message, uint32_t sound, bool continued, bool verbose)
{
    if (message == nullptr)
        message = std::make_unique<VX5XMLTree>();
    if (!verbose)
        HideVerboseParts(*message);
    m_queue.push_back(Item{std::move(message), sound, continued});
}

bool RMMessageLog::Advance(float frameSeconds, bool frozen)
{
    if (frozen)
        return false;
    s_timer = std::min(s_timer + frameSeconds, TimerCap);
    return !m_queue.empty() && s_timer > LinePace;
}

VX5XMLTree& RMMessageLog::Container(VX5XMLTree& document)
{
    if (!document.GetChildren().empty())
        if (VX5XMLTree* container = document.GetChildren().front()->AsTree())
            return *container;
    // A new log (or a document that does not start with an element) gets a primed container,
    // so that the first lines come in below blank ones.
    auto* container = new VX5XMLTree();
    for (size_t line = 0; line < PrimingLines; ++line)
        container->AddChild(new VX5XMLTree(L"p", new VX5XMLCData(L" ")));
    document.InsertChild(document.GetChildren().begin(), container);
    return *container;
}

void RMMessageLog::AppendLine(VX5XMLTree& container, std::unique_ptr<VX5XMLTree> message)
{
    auto* paragraph = new VX5XMLTree(L"p");
    paragraph->SetAttribute(L"margin-bottom", new VX5XMLCData(L"0.1"));
    paragraph->SetAttribute(L"align", new VX5XMLCData(L"left"));
    paragraph->AddChild(message.release());
    container.AddChild(paragraph);
}

VX5XMLTree* RMMessageLog::ContinuePoint(const VX5XMLTree& container)
{
    if (container.GetChildren().empty())
    {
        VX5WriteLog("Cannot add a continued log message. Log is empty.");
        return nullptr;
    }
    const VX5XMLTree* last = container.GetChildren().back()->AsTree();
    VX5XMLTree* point = last != nullptr ? last->FindChildByAttribute(L"continue", true) : nullptr;
    if (point == nullptr)
        VX5WriteLog("Error inserting continued log message. Continue node not found.");
    return point;
}

void RMMessageLog::DropOldestLines(VX5XMLTree& container)
{
    const size_t count = container.GetChildren().size();
    if (count <= LinesKept)
        return;
    // A tree lets go of its children only all at once: the kept lines are copied, the container
    // emptied and the copies put back. The container is the log's own, with no attributes to lose.
    std::vector<VX5XMLElement*> kept;
    kept.reserve(LinesKept);
    size_t index = 0;
    for (VX5XMLElement* line : container.GetChildren())
        if (index++ >= count - LinesKept)
            kept.push_back(line->Clone());
    container.Clear();
    for (VX5XMLElement* line : kept)
        container.AddChild(line);
}

uint32_t RMMessageLog::EnterNext(VX5XMLTree& document)
{
    VX5XMLTree& container = Container(document);
    DropOldestLines(container);
    Item item = std::move(m_queue.front());
    m_queue.pop_front();
    VX5XMLTree* point = item.continued ? ContinuePoint(container) : nullptr;
    if (point != nullptr)
        point->AddChild(item.message.release());
    else
        // A continued message without a place to go is shown as a line of its own (reported above).
        AppendLine(container, std::move(item.message));
    s_timer = 0.0f;
    return item.sound;
}
