// RMFormationManager: the formation slots and the group grid's link operations.
#include "game/units/RMFormationManager.h"

#include "game/units/RMEntityFormation.h"
#include "vx5/VX5Exception.h"

// Edits the grid of tracked links that joins brigades into rows, and owns the formations in a
// brigade's slots. Link writes both ends of a connection through SetLink; TakeLink, InsertLink and
// Detach build on these two to regroup neighbours. InsertLink and Detach treat a row's first
// brigade as the one carrying the row's front and behind links. Layer and slot numbers index fixed
// arrays unchecked, so callers must keep them in range.
RMFormationManager::RMFormationManager(RMFormationOwner* owner) : m_owner(owner) {}

RMFormationManager::PosType RMFormationManager::GetLeaderPosType(uint32_t kind)
{
    switch (kind)
    {
    case Preview:
        return Preview;
    case GroupTarget:
        return LocalTarget;
    case LocalTarget:
        return Current;
    // Current also lands here, since there is no earlier kind for it to refer to.
    default:
        VX5_THROW(VX5Exception, "Follower pos does not have a valid leader pos.");
    }
}

// Defined here because the header only forward-declares RMEntityFormation, and unique_ptr needs
// the complete type to delete it.
RMFormationManager::~RMFormationManager() = default;

void RMFormationManager::SetFormation(uint32_t slot, std::unique_ptr<RMEntityFormation> formation)
{
    m_formations[slot] = std::move(formation);
}

void RMFormationManager::CopyFormation(uint32_t to, uint32_t from)
{
    m_formations[to].reset();
    if (m_formations[from] != nullptr)
        m_formations[to].reset(m_formations[from]->Clone());
}

void RMFormationManager::MoveFormation(uint32_t to, uint32_t from)
{
    // A slot moved onto itself keeps its formation.
    if (to == from)
        return;
    m_formations[to] = std::move(m_formations[from]);
}

RMFormationManager* RMFormationManager::BlockOf(const TrackedLink& link)
{
    RMFormationOwner* owner = link.Get();
    return owner != nullptr ? &owner->GetFormationManager() : nullptr;
}

void RMFormationManager::NoteChange(uint32_t layer)
{
    if (layer == 0)
        m_groupChanged = true;
}

void RMFormationManager::SetLink(LinkDir dir, uint32_t layer, const TrackedLink& other)
{
    m_links[layer][dir] = other;
    NoteChange(layer);
}

void RMFormationManager::Link(LinkDir dir, uint32_t layer, const TrackedLink& other)
{
    // Copied first: other may be one of the links that the back link rewrites.
    const TrackedLink target(other);
    SetLink(dir, layer, target);
    // When the target is not live, only this side is written.
    if (RMFormationManager* neighbour = BlockOf(target))
        neighbour->SetLink(Opposite(dir), layer, Anchor());
}

void RMFormationManager::TakeLink(LinkDir dir, uint32_t layer, const TrackedLink& otherAnchor)
{
    RMFormationManager* other = BlockOf(otherAnchor);
    if (other == nullptr || !other->IsLinked(dir, layer))
        return;
    // Must run before the reset below, because the argument refers to the very link that is
    // cleared there.
    Link(dir, layer, other->GetLink(dir, layer));
    other->m_links[layer][dir].Reset();
    // The direct reset bypasses SetLink, so the other brigade's change is noted separately.
    other->NoteChange(layer);
    NoteChange(layer);
}

bool RMFormationManager::LeadsRow(uint32_t layer) const
{
    // A brigade without links leads no row.
    return !IsLinked(left, layer) && (IsLinked(front, layer) || IsLinked(behind, layer) || IsLinked(right, layer));
}

void RMFormationManager::InsertLink(LinkDir dir, uint32_t layer, const TrackedLink& other)
{
    RMFormationManager* inserted = BlockOf(other);
    if (inserted == nullptr)
        return;
    const TrackedLink target(other);
    // The inserted brigade becomes the row's first, so it takes over both vertical links.
    if (dir == left && LeadsRow(layer))
    {
        inserted->TakeLink(front, layer, Anchor());
        inserted->TakeLink(behind, layer, Anchor());
    }
    else
        inserted->TakeLink(dir, layer, Anchor());
    // With A-B in a row, inserting C to the right of A first gives C the link to B and clears A's;
    // this call then joins A to C, giving A-C-B.
    Link(dir, layer, target);
}

void RMFormationManager::Detach(uint32_t layer)
{
    // Copies: the operations below rewrite links that these may be.
    const TrackedLink frontLink(m_links[layer][front]);
    const TrackedLink behindLink(m_links[layer][behind]);
    const TrackedLink leftLink(m_links[layer][left]);
    const TrackedLink rightLink(m_links[layer][right]);
    RMFormationManager* f = BlockOf(frontLink);
    RMFormationManager* b = BlockOf(behindLink);
    RMFormationManager* l = BlockOf(leftLink);
    RMFormationManager* r = BlockOf(rightLink);
    // The right neighbour inherits the vertical links, as it becomes the row's first if this
    // brigade was. Without one, the brigades in front and behind are joined directly.
    if (r != nullptr)
    {
        if (f != nullptr)
            r->Link(front, layer, frontLink);
        if (b != nullptr)
            r->Link(behind, layer, behindLink);
    }
    else
    {
        if (f != nullptr)
            f->SetLink(behind, layer, behindLink);
        if (b != nullptr)
            b->SetLink(front, layer, frontLink);
    }
    if (r != nullptr)
        r->SetLink(left, layer, leftLink);
    if (l != nullptr)
        l->SetLink(right, layer, rightLink);
    NoteChange(layer);
}

void RMFormationManager::ClearLinks(uint32_t layer)
{
    // Neighbours keep their links to this brigade. Detach reads the links cleared here, so it has
    // to run earlier if the gap is to close.
    for (TrackedLink& link : m_links[layer])
        link.Reset();
    NoteChange(layer);
}

void RMFormationManager::CopyLinks(uint32_t layer, uint32_t from)
{
    m_links[layer] = m_links[from];
    NoteChange(layer);
}

void RMFormationManager::Reset()
{
    for (auto& layer : m_links)
        for (TrackedLink& link : layer)
            link.Reset();
    m_groupOffsets.fill(VX5Vector(0.0f, 0.0f));
    for (auto& formation : m_formations)
        formation.reset();
    m_groupChanged = false;
    m_targetBlocked = false;
}
