// RMQuestTexts: the game strings that the quests show or raise, with their placeholders filled.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

class VX5XMLElement;
class VX5XMLTree;

namespace RMQuestTexts
{
// The game string of that name as wide text; the fallback where the language files lack it, so
// that an error still says what went wrong.
std::wstring Get(const char* name, const wchar_t* fallback);
// Every occurrence of each placeholder replaced by its value, in the order given.
std::wstring Fill(std::wstring text, std::initializer_list<std::pair<const wchar_t*, std::wstring>> values);
// Get, then Fill.
std::wstring Format(const char* name, const wchar_t* fallback,
                    std::initializer_list<std::pair<const wchar_t*, std::wstring>> values);
// A copy of the game string (by index or by name) as mark-up; an empty tree for index 0.
std::unique_ptr<VX5XMLTree> Markup(uint32_t index);
std::unique_ptr<VX5XMLTree> Markup(const char* name);
// The placeholder element of that id (depth first), or null.
VX5XMLTree* Placeholder(VX5XMLTree& tree, const wchar_t* id);
// Removes the element's children; its attributes stay.
void ClearChildren(VX5XMLTree& element);
// Adds the element (taken over) as the placeholder's last child; freed when the tree lacks it.
void AppendToPlaceholder(VX5XMLTree& tree, const wchar_t* id, VX5XMLElement* child);
// A copy of the children of a game string's mark-up (by index; nothing for 0) added to the element.
void AppendMarkup(VX5XMLTree& element, uint32_t index);
// Empties the placeholder and gives it the text; nothing when the tree lacks it.
void SetPlaceholderText(VX5XMLTree& tree, const wchar_t* id, const std::wstring& text);
// A new element of that name with those attributes (name, value), for the mark-up built in code.
std::unique_ptr<VX5XMLTree> Element(const wchar_t* name,
                                    std::initializer_list<std::pair<const wchar_t*, std::wstring>> attributes = {});
// Makes the child the last of the parent's and answers it.
VX5XMLTree& Append(VX5XMLTree& parent, std::unique_ptr<VX5XMLTree> child);
// Appends a text node.
void AppendText(VX5XMLTree& parent, const std::wstring& text);
} // namespace RMQuestTexts
