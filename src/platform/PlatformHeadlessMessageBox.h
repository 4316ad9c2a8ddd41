// PlatformHeadlessMessageBox: message boxes as text for a run without a display, answered by a script.
#pragma once

#include "platform/PlatformMessageBox.h"
#include "platform/PlatformStandardError.h"

#include <cstddef>
#include <deque>
#include <vector>

// Writes each box (caption, icon, text, buttons and the answer given) to its writer, standard
// error unless told otherwise, and answers at once: with the next scripted answer when one waits,
// otherwise with the box's default button, as if the player had pressed Enter. Every box shown is
// kept with its answer, for tests to read.
class PlatformHeadlessMessageBox final : public PlatformMessageBox
{
public:
    struct ShownBox
    {
        PlatformMessageBoxRequest request;
        PlatformMessageBoxAnswer answer;
    };

    explicit PlatformHeadlessMessageBox(PlatformTextWriter writer = PlatformWriteStandardError);

    // Throws std::logic_error when the scripted answer is not one of the box's buttons: the script
    // and the program disagree.
    PlatformMessageBoxAnswer Show(const PlatformMessageBoxRequest& request) override;

    // An answer for a box to come; answers are used in the order given, one per box.
    void ScriptAnswer(PlatformMessageBoxAnswer answer) { m_script.push_back(answer); }
    size_t GetScriptedCount() const { return m_script.size(); }
    const std::vector<ShownBox>& GetShown() const { return m_shown; }

    // The box as the text the writer gets, with the answer it was given.
    static std::string Describe(const PlatformMessageBoxRequest& request, PlatformMessageBoxAnswer answer);

private:
    PlatformTextWriter m_writer;
    std::deque<PlatformMessageBoxAnswer> m_script;
    std::vector<ShownBox> m_shown;
};
