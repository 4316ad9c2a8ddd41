// RMPressurePlate: the brigades on a plate and the callbacks it tells.
#include "game/world/RMPressurePlate.h"

#include "game/brigades/RMBrigade.h"
#include "vx5/VX5Exception.h"

// Keeps a plate's list of brigades in step with the brigades' own records. Adding writes both
// sides, removing changes only the plate's list, and destruction asks each brigade still alive to
// forget the plate. Handles whose brigade is gone are skipped wherever the list is walked. Adding
// and removing tell no callback; the caller runs NotifyCallbacks after a true result, as
// RMPressurePlateManager::StepOn does.
RMPressurePlate::~RMPressurePlate()
{
    for (const auto& link : m_brigades)
        if (RMBrigade* brigade = link.Get())
            brigade->ForgetPlate(this);
}

void RMPressurePlate::Initialize(RMGame&) {}

VX5Vector RMPressurePlate::GetOrigin() const
{
    VX5_THROW(VX5Exception, "No origin associated with this pressure plate.");
}

float RMPressurePlate::GetRadius() const
{
    VX5_THROW(VX5Exception, "No radius associated with this pressure plate.");
}

bool RMPressurePlate::HasBrigade(const RMBrigade& brigade) const
{
    for (const auto& link : m_brigades)
        if (const RMBrigade* standing = link.Get(); standing != nullptr && standing->GetID() == brigade.GetID())
            return true;
    return false;
}

bool RMPressurePlate::AddBrigade(RMBrigade& brigade)
{
    if (HasBrigade(brigade))
        return false;
    m_brigades.push_back(brigade.gameListLink);
    brigade.AddPressurePlate(this);
    return true;
}

bool RMPressurePlate::RemoveBrigade(const RMBrigade& brigade)
{
    for (auto it = m_brigades.begin(); it != m_brigades.end(); ++it)
        if (const RMBrigade* standing = it->Get(); standing != nullptr && standing->GetID() == brigade.GetID())
        {
            // Erasing invalidates the iterator, so the method returns at once; one erase is enough
            // because AddBrigade lists an id at most once.
            m_brigades.erase(it);
            return true;
        }
    return false;
}

void RMPressurePlate::NotifyCallbacks(RMBrigade& brigade)
{
    const RMPressurePlateTrigger trigger{this, &brigade};
    for (RMPressurePlateCallback* callback : m_callbacks)
        if (callback->IsActive())
            callback->OnTrigger(trigger);
}
