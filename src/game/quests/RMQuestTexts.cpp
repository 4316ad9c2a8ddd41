// RMQuestTexts: look-ups in the game's string table and the filling of placeholders.
#include "game/quests/RMQuestTexts.h"

#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <vector>

namespace RMQuestTexts
{
std::wstring Get(const char* name, const wchar_t* fallback)
{
    VX5UTF8String entry;
    // An entry that exists but holds no text counts as missing too, so the caller gets the
    // fallback rather than an empty string.
    if (VX5Language::FindTable(VX5LanguageGameTable).TryFindString(name, entry) && entry.HasText())
        return VX5WideFromUTF8(entry);
    return fallback;
}

std::wstring Fill(std::wstring text, std::initializer_list<std::pair<const wchar_t*, std::wstring>> values)
{
    // Each pair runs over the whole text as the earlier pairs left it, so a value that contains a
    // later placeholder has that one filled as well. With the pairs A to B and then B to c, the
    // text "A B" becomes "B B" and ends as "c c".
    for (const auto& [placeholder, value] : values)
        VX5StringReplaceAll(text, placeholder, value);
    return text;
}

std::wstring Format(const char* name, const wchar_t* fallback,
                    std::initializer_list<std::pair<const wchar_t*, std::wstring>> values)
{
    return Fill(Get(name, fallback), values);
}

std::unique_ptr<VX5XMLTree> Markup(uint32_t index)
{
    if (index == 0)
        return std::make_unique<VX5XMLTree>();
    return std::make_unique<VX5XMLTree>(VX5Language::FindTable(VX5LanguageGameTable).GetString(index), true);
}

std::unique_ptr<VX5XMLTree> Markup(const char* name)
{
    return Markup(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name));
}

void ClearChildren(VX5XMLTree& element)
{
    // Clearing takes the attributes too; the placeholder keeps its own.
    std::vector<std::pair<std::wstring, VX5XMLDataAny*>> attributes;
    // Name and value are both copied before Clear, so nothing in the list refers to what the
    // element is about to drop.
    for (const auto& [name, value] : element.GetAttributes())
        attributes.emplace_back(std::wstring(name.GetText()), static_cast<VX5XMLDataAny*>(value->Clone()));
    element.Clear();
    for (auto& [name, value] : attributes)
        element.SetAttribute(name, value);
}

VX5XMLTree* Placeholder(VX5XMLTree& tree, const wchar_t* id)
{
    return tree.FindChildByAttribute(id, true);
}

void AppendToPlaceholder(VX5XMLTree& tree, const wchar_t* id, VX5XMLElement* child)
{
    // Owned from the first line, so the child is freed on return when the placeholder is not
    // found; release runs only once there is an element to take it.
    std::unique_ptr<VX5XMLElement> owned(child);
    if (VX5XMLTree* element = Placeholder(tree, id))
        element->AddChild(owned.release());
}

void AppendMarkup(VX5XMLTree& element, uint32_t index)
{
    if (index == 0)
        return;
    const std::unique_ptr<VX5XMLTree> text = Markup(index);
    // The parsed tree is destroyed when this call returns, so its children are cloned instead of
    // handed over. Its root is left out.
    for (const VX5XMLElement* child : text->GetChildren())
        element.AddChild(child->Clone());
}

void SetPlaceholderText(VX5XMLTree& tree, const wchar_t* id, const std::wstring& text)
{
    VX5XMLTree* element = Placeholder(tree, id);
    if (element == nullptr)
        return;
    // Emptied first, so the text replaces the old content instead of following it. The attributes
    // survive, so a later look-up by the same id still finds the element.
    ClearChildren(*element);
    element->AddChild(new VX5XMLCData(text));
}

std::unique_ptr<VX5XMLTree> Element(const wchar_t* name,
                                    std::initializer_list<std::pair<const wchar_t*, std::wstring>> attributes)
{
    auto element = std::make_unique<VX5XMLTree>();
    element->SetName(name);
    for (const auto& [key, value] : attributes)
        element->SetAttribute(key, new VX5XMLCData(value));
    return element;
}

VX5XMLTree& Append(VX5XMLTree& parent, std::unique_ptr<VX5XMLTree> child)
{
    // The reference is taken before release, which leaves the pointer null. It is valid only as
    // long as the parent keeps the child.
    VX5XMLTree& added = *child;
    parent.AddChild(child.release());
    return added;
}

void AppendText(VX5XMLTree& parent, const std::wstring& text)
{
    parent.AddChild(new VX5XMLCData(text));
}
} // namespace RMQuestTexts
