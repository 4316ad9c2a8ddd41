// ComposerLoadItem: one music segment cached a step.
#include "game/world/ComposerLoadItem.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"

namespace
{
// Caches music one segment per step. Step asks the section at m_section for its next segment and
// moves to the following section once that call answers false; IsDone compares the same index with
// the section count.
const RMMusicComposer* ComposerOf(const RMApp* application)
{
    const RMSoundDesigner* designer = application != nullptr ? application->GetSoundDesigner() : nullptr;
    return designer != nullptr ? designer->GetComposer() : nullptr;
}
} // namespace

int32_t ComposerLoadItem::Step(float* progress)
{
    const RMMusicComposer* composer = ComposerOf(m_application);
    const size_t sections = composer != nullptr ? composer->GetSections().size() : 0;
    // The bounds test must stay first: a null composer counts as 0 sections and is then not
    // followed.
    if (m_section < sections && !composer->GetSections()[m_section]->CacheNextSegment())
        ++m_section;
    if (progress != nullptr)
        *progress = sections == 0 ? 1.0f : static_cast<float>(m_section) / static_cast<float>(sections);
    return 1;
}

bool ComposerLoadItem::IsDone()
{
    const RMMusicComposer* composer = ComposerOf(m_application);
    return composer == nullptr || m_section >= composer->GetSections().size();
}
