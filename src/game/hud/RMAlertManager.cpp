// RMAlertManager: posting an alert.
#include "game/hud/RMAlertManager.h"

#include "vx5/VX5InputManager.h"

void RMAlertManager::AddAlert(const VX5XMLTree& content, float time)
{
    ++m_lastId;
    Alert alert;
    alert.id = m_lastId;
    alert.content.reset(content.Clone());
    alert.time = time;
    if (m_input != nullptr)
        m_input->ExpandBindingPlaceholders(*alert.content);
    m_alerts.push_back(std::move(alert));
}
