// RMFrontEndSupport: what the front-end scenes share: their string texts, their required controls and their error box.
#pragma once

#include "vx5/GUI/MsgBox.h"

#include <cstdint>
#include <memory>
#include <string>

class VX5EntityGUIPageLayout;
class VX5EntityGUIWindow;
class VX5XMLTree;

// The string of the game's table decoded from UTF-8; raises the table's error for a missing name.
std::wstring RMFrontEndText(const char* name);
// The string of the game's table read as a mark-up element tree.
std::unique_ptr<VX5XMLTree> RMFrontEndMarkup(const char* name);
// Text safe inside a box's mark-up: "&", "<" and ">" as entities.
std::wstring RMEscapeBoxText(const std::wstring& text);

// The child of that name and class id (among all descendants when deep); raises "Front-end
// control not found: <name>" when there is none.
VX5EntityGUIWindow& RMFrontEndControl(const VX5EntityGUIWindow& parent, const char* name, uint32_t classId, bool deep);
VX5EntityGUIPageLayout& RMFrontEndPage(const VX5EntityGUIWindow& parent, const char* name, bool deep);

// Flags of the error box: OK, close when answered, modal.
constexpr MsgBox RMErrorBoxFlags = MsgBox::OK | MsgBox::CloseOnAnswer | MsgBox::Modal;
// Shows the message, escaped, in a modal box of the owner titled with the string "Error".
void RMShowErrorBox(VX5EntityGUIWindow& owner, const std::wstring& message);
