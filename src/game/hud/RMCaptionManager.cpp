// RMCaptionManager: the error caption.
#include "game/hud/RMCaptionManager.h"

#include "vx5/VX5InputManager.h"

void RMCaptionManager::ShowErrorCaption(const VX5XMLTree& text)
{
    ++m_lastId;
    m_error = Caption();
    m_error.id = m_lastId;
    m_error.text.reset(text.Clone());
    if (m_input != nullptr)
        m_input->ExpandBindingPlaceholders(*m_error.text);
}
