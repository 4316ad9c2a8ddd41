// RMEntityArmyLayout: collecting a group, merging by rank, and packing and placing its rows.
#include "game/units/RMEntityArmyLayout.h"

#include "game/units/RMEntityFormation.h"
#include "game/units/RMFormationManager.h"
#include "game/units/RMFormationOwner.h"
#include "vx5/VX5Exception.h"

#include <algorithm>

namespace
{
// Both limits are inclusive at the bottom: rank 10 is battle line, 9.9 and 0 are flanking, and
// -0.5 is support.
constexpr float BattleLineRank = 10.0f;
constexpr float FlankingRank = 0.0f;
// The gap between a row and the deepest formation of the row before it.
constexpr float RowGap = 0.25f;

enum class RowType
{
    None,
    BattleLine,
    Flanking,
    Support,
};

RowType CategoryOf(const RMFormationOwner& brigade)
{
    const float rank = brigade.GetGroupPosRank();
    if (rank >= BattleLineRank)
        return RowType::BattleLine;
    return rank >= FlankingRank ? RowType::Flanking : RowType::Support;
}

// The width is a snapshot of the preview's width when the brigade joined, and the row sums were
// built from it. Resizing the preview after that would put offsets and sums out of step.
struct Placed
{
    RMFormationOwner* brigade;
    float width;
};

// The row being packed: its type and its three lists with their summed widths.
struct Row
{
    // Type of the brigade that joined last, not of the whole row: a battle-line row that takes a
    // flanker becomes Flanking. Join uses it to decide what may still follow, and None means
    // nothing has joined yet.
    RowType type = RowType::None;
    std::vector<Placed> centre;
    std::vector<Placed> negative;
    std::vector<Placed> positive;
    float centreWidth = 0.0f;
    float negativeWidth = 0.0f;
    float positiveWidth = 0.0f;

    bool IsEmpty() const { return centre.empty() && negative.empty() && positive.empty(); }
    float FreeWidth(float rowWidth) const { return rowWidth - negativeWidth - centreWidth - positiveWidth; }
};

// Packs greedily with one row in hand. Take either adds the front brigade to that row or places
// the row and leaves the brigade for the next call. An empty row accepts a brigade of any type and
// width, so at least every second call shortens the list and the caller's loop ends.
class RowPlacer
{
public:
    RowPlacer(RMFormationOwner& leader, uint32_t layer, float rowWidth)
        : m_rowStart(&leader), m_layer(layer), m_rowWidth(rowWidth)
    {
    }

    float RowWidth() const { return m_rowWidth; }

    // Looks at the first brigade of the work list: it joins the row (and leaves the list), or the
    // row is placed and a new one started.
    void Take(RMEntityArmyLayout::Brigades& work)
    {
        RMFormationOwner* brigade = work.front();
        // A brigade turned away by a full row passes through here again, so its preview and width
        // are made afresh for the new row, whose limit may be narrower.
        brigade->PreviewFormationType(brigade->GetDefaultFormation());
        // Links of this layer from an earlier layout must go before LinkRow sets new ones. The
        // group therefore has to be collected before the first Take, because collecting walks the
        // links of layer 0.
        brigade->GetFormationManager().ClearLinks(m_layer);
        RMEntityFormation* preview = brigade->GetPreviewFormation();
        float width = preview->GetWidth();
        // Only a brigade that opens a row is narrowed; one that is too wide for the space left in
        // a started row waits for the next row. The width is read back because the row sums must
        // use what the formation really takes up.
        if (m_row.IsEmpty() && m_rowWidth < width)
        {
            preview->Resize(m_rowWidth, 0);
            width = preview->GetWidth();
        }
        if (Join(*brigade, width))
            work.erase(work.begin());
        else
            PlaceRow();
    }

    // Places the row in hand, when it holds anything.
    void Finish()
    {
        if (!m_row.IsEmpty())
            PlaceRow();
    }

private:
    // Whether the brigade joins the row in hand; false when the row is finished.
    bool Join(RMFormationOwner& brigade, float width)
    {
        const bool empty = m_row.IsEmpty();
        switch (CategoryOf(brigade))
        {
        case RowType::BattleLine:
            if (m_row.type != RowType::None && m_row.type != RowType::BattleLine)
                VX5_THROW(VX5Exception, "Cannot insert battleline unit behind other brigade type.");
            // The comparison is strict, so an exact fit starts a new row: with a row width of 10
            // and 6 already used, a width of 4 is refused, since 10 < 10 is false.
            return JoinCentre(brigade, width, empty || m_row.centreWidth + width < m_rowWidth, RowType::BattleLine);
        case RowType::Flanking:
            if (m_row.type == RowType::Support)
                VX5_THROW(VX5Exception, "Cannot insert flanking troops behind support troops.");
            // The first row holds a single type and fills only its centre. Flankers therefore
            // never join a first row of battle-line troops, but form a centred row of their own
            // when they come first.
            if (m_firstRow)
            {
                if (m_row.type == RowType::BattleLine)
                    return false;
                return JoinCentre(brigade, width, empty || m_row.centreWidth + width < m_rowWidth,
                                  RowType::Flanking);
            }
            if (!empty && !(m_row.FreeWidth(m_rowWidth) > width))
                return false;
            // The narrower side gets the brigade and a tie goes to the positive side. Widths 3, 2,
            // 2 go positive (0 against 0), negative (0 against 3) and negative again (2 against
            // 3).
            if (m_row.negativeWidth < m_row.positiveWidth)
            {
                m_row.negative.push_back({&brigade, width});
                m_row.negativeWidth += width;
            }
            else
            {
                m_row.positive.push_back({&brigade, width});
                m_row.positiveWidth += width;
            }
            m_row.type = RowType::Flanking;
            return true;
        default:
            // Later rows let support troops fill the middle behind battle-line or flanking troops;
            // the first row does not mix them.
            if (m_firstRow && m_row.type != RowType::None && m_row.type != RowType::Support)
                return false;
            return JoinCentre(brigade, width, empty || m_row.FreeWidth(m_rowWidth) > width, RowType::Support);
        }
    }

    bool JoinCentre(RMFormationOwner& brigade, float width, bool fits, RowType type)
    {
        if (!fits)
            return false;
        m_row.centre.push_back({&brigade, width});
        m_row.centreWidth += width;
        m_row.type = type;
        return true;
    }

    // The steps depend on their order: offsets and depth are read from the previews before
    // CommitRow gives them up, and LinkRow sets the row start and the links that CommitRow walks.
    void PlaceRow()
    {
        const uint32_t slot = m_layer + RMFormationManager::GroupTarget;
        float depth = 0.0f;
        auto place = [&](const Placed& member, float x)
        {
            member.brigade->GetFormationManager().SetGroupOffset(slot, VX5Vector(x, m_y));
            // The deepest formation sets the distance to the next row, so a shallow neighbour
            // cannot let that row run into a deep one.
            depth = std::max(depth, member.brigade->GetPreviewFormation()->GetLength());
        };
        // Flankers are laid from the outer edge inwards. With a row width of 20, a negative
        // flanker of width 4 is centred at -8 and moves the edge from -10 to -6.
        float negativeEdge = -m_rowWidth / 2.0f;
        for (const Placed& member : m_row.negative)
        {
            place(member, negativeEdge + member.width / 2.0f);
            negativeEdge += member.width;
        }
        float positiveEdge = m_rowWidth / 2.0f;
        for (const Placed& member : m_row.positive)
        {
            place(member, positiveEdge - member.width / 2.0f);
            positiveEdge -= member.width;
        }
        // The centre block sits about x = 0 unless a flank reaches into it, then it shifts just
        // enough. With edges at -6 and 2 and a centre width of 7, the centred start of -3.5 would
        // end at 3.5, so the start becomes 2 - 7 = -5.
        float start = std::min(std::max(-m_row.centreWidth / 2.0f, negativeEdge), positiveEdge - m_row.centreWidth);
        for (const Placed& member : m_row.centre)
        {
            place(member, start + member.width / 2.0f);
            start += member.width;
        }

        LinkRow();
        if (m_layer == 0)
            CommitRow();
        // Later rows are held to the width the first row really used, so their flankers line up
        // with its ends. This must come before the row is reset, which clears the centre width.
        if (m_firstRow)
            m_rowWidth = std::min(m_rowWidth, m_row.centreWidth);
        m_row = Row();
        m_firstRow = false;
        // Rows run towards negative y: after a first row of depth 2, the next one lies at -2.25.
        m_y -= depth + RowGap;
    }

    // The row's first brigade behind the row start, which it becomes; each further one to the
    // right of the one before it.
    void LinkRow()
    {
        // Null marks the row's first brigade, which may come from any of the three lists, since
        // each of them can be empty.
        RMFormationOwner* previous = nullptr;
        for (const std::vector<Placed>* side : {&m_row.negative, &m_row.centre, &m_row.positive})
            for (const Placed& member : *side)
            {
                const RMFormationOwner::TrackedLink& anchor = member.brigade->GetAnchorLink();
                if (previous == nullptr)
                {
                    m_rowStart->GetFormationManager().Link(RMFormationManager::behind, m_layer, anchor);
                    m_rowStart = member.brigade;
                }
                else
                    previous->GetFormationManager().Link(RMFormationManager::right, m_layer, anchor);
                previous = member.brigade;
            }
    }

    // The group's own layer takes the previews at once: each brigade of the new row forms up in
    // it and lets its preview go.
    void CommitRow()
    {
        RMEntityArmyLayout::Brigades row;
        for (RMFormationOwner* member = m_rowStart; member != nullptr;
             member = member->GetFormationManager().GetLinked(RMFormationManager::right, 0))
        {
            // Stops at a brigade already gathered, so right links that form a ring cannot loop
            // forever.
            if (std::find(row.begin(), row.end(), member) != row.end())
                break;
            row.push_back(member);
        }
        // The previews are released in a second loop, after every brigade of the row has taken
        // over its formation. Dummies skip the takeover but still leave the preview list.
        for (RMFormationOwner* member : row)
            if (!member->IsDummy())
            {
                member->GetFormationManager().MoveFormation(RMFormationManager::GroupTarget,
                                                            RMFormationManager::Preview);
                member->ArrangeFormation(true);
            }
        for (RMFormationOwner* member : row)
            member->RemoveFromPreviewList(false);
    }

    // Starts as the leader, so the first row is linked behind it; afterwards it is the first
    // brigade of the row placed last.
    RMFormationOwner* m_rowStart;
    uint32_t m_layer;
    float m_rowWidth;
    Row m_row;
    bool m_firstRow = true;
    float m_y = 0.0f;
};

// Appends the row's brigades in descending rank, the earlier of equals first.
void AppendByRank(RMEntityArmyLayout::Brigades& list, RMEntityArmyLayout::Brigades row)
{
    std::stable_sort(row.begin(), row.end(), [](const RMFormationOwner* a, const RMFormationOwner* b)
                     { return a->GetGroupPosRank() > b->GetGroupPosRank(); });
    list.insert(list.end(), row.begin(), row.end());
}
} // namespace

void RMEntityArmyLayout::CollectGroup(RMFormationOwner& leader, Brigades& list)
{
    // Shared by all rows, so a behind link that leads back to a collected brigade yields an empty
    // row, which ends the outer walk.
    Brigades seen;
    for (RMFormationOwner* rowStart = leader.GetNextGroupMember(0, 0); rowStart != nullptr;
         rowStart = rowStart->GetFormationManager().GetLinked(RMFormationManager::behind, 0))
    {
        Brigades row;
        // A grid that loops back on itself ends the walk instead of running forever.
        for (RMFormationOwner* member = rowStart; member != nullptr;
             member = member->GetFormationManager().GetLinked(RMFormationManager::right, 0))
        {
            if (std::find(seen.begin(), seen.end(), member) != seen.end())
                break;
            seen.push_back(member);
            row.push_back(member);
        }
        if (row.empty())
            break;
        AppendByRank(list, std::move(row));
    }
}

void RMEntityArmyLayout::MergeByRank(Brigades& list, const Brigades& brigades)
{
    for (RMFormationOwner* brigade : brigades)
    {
        // Searching from the back finds the last brigade of equal or higher rank. Into ranks 12,
        // 5, -1 a new 5 goes after the old 5, and a 20 finds none and goes to the front.
        auto position = list.begin();
        for (auto it = list.end(); it != list.begin(); --it)
            if ((*(it - 1))->GetGroupPosRank() >= brigade->GetGroupPosRank())
            {
                position = it;
                break;
            }
        list.insert(position, brigade);
    }
}

void RMEntityArmyLayout::AddBrigades(RMFormationOwner* leader, const Brigades& brigades, bool layer, float width)
{
    if (leader == nullptr || leader->IsDefunct())
        VX5_THROW(VX5Exception, "Error adding brigades to group. Leader is invalid.");
    // Present members and newcomers are packed together from scratch, so adding one brigade can
    // move all the others.
    Brigades work;
    CollectGroup(*leader, work);
    MergeByRank(work, brigades);
    RowPlacer placer(*leader, layer ? 1 : 0, width);
    while (!work.empty())
        placer.Take(work);
    // Take places a row only when a further brigade does not fit, so the last row is still in hand
    // when the list runs out.
    placer.Finish();
    leader->SetGroupWidth(placer.RowWidth());
}

bool RMEntityArmyLayout::HasSupportTroops(const Brigades& brigades)
{
    // Uses the same limit as the row packing: rank 0 is still flanking. An empty list gives false.
    return std::any_of(brigades.begin(), brigades.end(),
                       [](const RMFormationOwner* brigade) { return brigade->GetGroupPosRank() < 0.0f; });
}

RMFormationOwner* RMEntityArmyLayout::ChooseRearGuard(const Brigades& brigades)
{
    RMFormationOwner* chosen = nullptr;
    for (RMFormationOwner* brigade : brigades)
        if (brigade->GetRearGuardRank() >= 0.0f &&
            (chosen == nullptr || brigade->GetRearGuardRank() > chosen->GetRearGuardRank()))
            chosen = brigade;
    return chosen;
}
