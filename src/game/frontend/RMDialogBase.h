// RMDialogBase: the common base of the in-game dialogs that the dialog manager opens.
#pragma once

#include "vx5/GUI/VX5GUIDialog.h"

#include <string>

class RMEntityGameScene;
class VX5XMLTree;
struct RMTooltipRecord;

// A dialog over the game scene's HUD. Besides what every dialog does it can answer the HUD's
// tooltip query for what lies under the pointer; the base has no tooltip.
class RMDialogBase : public VX5GUIDialog
{
public:
    using VX5GUIDialog::VX5GUIDialog;

    // Fills the tooltip for what lies under the pointer and answers true, or answers false and
    // leaves the record as it was.
    virtual bool BuildTooltip(RMEntityGameScene& scene, RMTooltipRecord& record);

protected:
    // The first descendant of the name and class id (any depth); raises "Dialog control not
    // found: <name>" without one, so a layout that lacks a control its dialog needs fails the
    // dialog's set-up instead of leaving it half-working.
    VX5EntityGUIWindow& RequireControl(const std::string& name, uint32_t classId) const;
    // The tree's content becomes the mark-up text of the named control (its "text" variable, as
    // "controls.<name>.text" writes it), the control's view scrolled to the top. The control is
    // found at any depth and must exist.
    void SetControlMarkup(const std::string& name, const VX5XMLTree& markup);
};
