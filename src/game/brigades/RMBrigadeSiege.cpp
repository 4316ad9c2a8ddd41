// RMBrigade: the siege row a siege leader heads: its layout along the siege path and the clamp of a previewed place.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;

// The layout helpers below take a layer number: 0 is the real row and 1 the preview. This constant
// only decides whether a row that cannot be squeezed counts as a misfit or as an error.
constexpr uint32_t PreviewLayer = 1;
// A squeezed brigade may stand this much wider than its formation allows.
constexpr float WidthTolerance = 0.02f;
// An open row may end this far beyond its path.
constexpr float OpenRowOverrun = 0.1f;
// Gaps narrower than this take no brigade.
constexpr float LeastGap = 0.1f;
// The minimum siege width of every 20 units.
constexpr float SiegeWidthPer20Units = 1.2f;

// ArrangeClosedSiegeRow subtracts GroupTarget from a slot to get its layer back, so the two
// formulas must change together.
uint32_t RowSlot(uint32_t layer)
{
    return RMFormationManager::GroupTarget + layer;
}

// Along a siege row the x of a group offset is the distance from the start of the path to the
// brigade's centre.
float PositionOf(const RMBrigade& brigade, uint32_t slot)
{
    return brigade.GetGroupOffset(slot).x;
}

void SetRowPosition(RMBrigade& brigade, uint32_t slot, float p)
{
    brigade.formationManager.SetGroupOffset(slot, VX5Vector(p, 0.0f));
}

// A missing formation reads as width 0 here, but Squeeze dereferences it unchecked. That is why
// ArrangeSiegeRow tests the whole row for formations before any layout begins.
float WidthOf(const RMBrigade& brigade, uint32_t slot)
{
    const RMEntityFormation* formation = brigade.formationManager.GetFormation(slot);
    return formation != nullptr ? formation->GetWidth() : 0.0f;
}

// Callers read the width back with WidthOf after a squeeze and lay out by that, not by the width
// they asked for.
void Squeeze(RMBrigade& brigade, uint32_t slot, float width)
{
    brigade.formationManager.GetFormation(slot)->Resize(width, 0);
}

// The brigades of the leader's row in the layer, left to right.
std::vector<RMBrigade*> RowOf(const RMBrigade& leader, uint32_t layer)
{
    // The leader itself is not part of the row: the walk starts at the brigade linked behind it
    // and follows the right links. The result is empty when nothing is linked behind, and it is a
    // snapshot that does not follow later relinking.
    std::vector<RMBrigade*> row;
    RMBrigade* first = leader.GetLinkedBrigade(Dir::behind, layer);
    for (RMBrigade* member = first; member != nullptr; member = member->GetLinkedBrigade(Dir::right, layer))
    {
        row.push_back(member);
        // A row whose links came round to its start ends there rather than walking for ever.
        if (member->GetLinkedBrigade(Dir::right, layer) == first)
            break;
    }
    return row;
}
} // namespace

float RMBrigade::GetMinSiegeWidth() const
{
    // The division is between integers, so only full twenties count: 59 units give 2 * 1.2 = 2.4,
    // and anything below 20 units still needs 1.2.
    return SiegeWidthPer20Units * static_cast<float>(std::max(1u, GetUnitCount() / 20));
}

bool RMBrigade::IsSiegeLineLoop() const
{
    RMEntityCommand::VariableData loop;
    // Only the presence of the variable marks the line as closed; its value is not looked at.
    return currentCommand != nullptr && currentCommand->FindVariable(RMEntityCommandType::VariableSiegeLineLoop, loop);
}

float RMBrigade::GetSiegePathLength() const
{
    return frontLine != nullptr ? frontLine->GetChainLength() : 0.0f;
}

// Runs on the leader. The reference is the brigade the others make room for. False means that it
// is not in the row or that the row does not fit; by then widths and offsets may already have been
// changed, and nothing here restores them.
bool RMBrigade::ArrangeSiegeRow(RMBrigade& reference, bool loop, bool preview)
{
    if (frontLine == nullptr)
        VX5_THROW(VX5Exception, "Error arranging siege row. Siege path not defined.");
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t slot = RowSlot(layer);
    const std::vector<RMBrigade*> row = RowOf(*this, layer);
    // Every formation is checked before the first one is resized, so this error leaves the row as
    // it was.
    for (const RMBrigade* member : row)
        if (member->formationManager.GetFormation(slot) == nullptr)
        {
            if (loop)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error arranging siege row. Brigade %d (%s) does not have a formation defined.",
                                          static_cast<int32_t>(member->GetID()), member->GetTypeName().c_str()));
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error arranging siege row. Brigade %d does not have a formation defined.",
                                      static_cast<int32_t>(member->GetID())));
        }
    const auto at = std::find(row.begin(), row.end(), &reference);
    if (at == row.end())
        return false;
    const size_t r = static_cast<size_t>(at - row.begin());
    return loop ? ArrangeClosedSiegeRow(row, r, slot) : ArrangeOpenSiegeRow(row, r, slot);
}

// Keeps the reference where it stands, narrows all brigades by one common factor if they are too
// wide together, pushes the neighbours outwards from it, and finally moves brigades that crossed
// an end of the path to the other end, in position as well as in the links.
bool RMBrigade::ArrangeClosedSiegeRow(const std::vector<RMBrigade*>& row, size_t r, uint32_t slot)
{
    const float length = GetSiegePathLength();
    const uint32_t layer = slot - RMFormationManager::GroupTarget;
    RMBrigade& reference = *row[r];
    float widths = 0.0f;
    float least = 0.0f;
    for (const RMBrigade* member : row)
    {
        widths += WidthOf(*member, slot);
        least += member->GetMinSiegeWidth();
    }
    // Below the sum of the minimum widths a row of several brigades is refused before anything
    // changes, while a lone brigade is squeezed to the whole path instead.
    if (length < least)
    {
        if (row.size() > 1)
            return false;
        Squeeze(reference, slot, length);
        widths = WidthOf(reference, slot);
    }
    // One factor serves the whole row and never widens it: a path of 100 with widths adding up to
    // 125 gives 0.8, a path of 200 gives 1.
    const float f = widths > 0.0f ? std::min(1.0f, length / widths) : 1.0f;
    // The reference has to reach its final width first, because both passes below start from its
    // edges.
    Squeeze(reference, slot, WidthOf(reference, slot) * f);

    // A preview is laid out every frame while the player drags: a row it cannot squeeze is a
    // preview that does not fit, never an error of the frame.
    const bool preview = layer == PreviewLayer;
    const auto fit = [&](RMBrigade& member)
    {
        if (f >= 1.0f)
            return true;
        Squeeze(member, slot, WidthOf(member, slot) * f);
        const RMEntityFormation* formation = member.formationManager.GetFormation(slot);
        if (formation->GetWidth() <= formation->GetMaxWidth() + WidthTolerance)
            return true;
        if (preview)
            return false;
        VX5_THROW(VX5Exception, "Error arranging siege row. Brigade width greater than target width.");
    };
    // Going right, a brigade moves only if it overlaps. With the edge at 30, a neighbour 10 wide
    // centred at 32 goes to 35 and the edge becomes 40; one centred at 50 stays there and its gap
    // survives.
    float edge = PositionOf(reference, slot) + WidthOf(reference, slot) / 2.0f;
    for (size_t i = r + 1; i < row.size(); ++i)
    {
        if (!fit(*row[i]))
            return false;
        const float half = WidthOf(*row[i], slot) / 2.0f;
        const float p = std::max(PositionOf(*row[i], slot), edge + half);
        SetRowPosition(*row[i], slot, p);
        edge = p + half;
    }
    edge = PositionOf(reference, slot) - WidthOf(reference, slot) / 2.0f;
    // The index is unsigned, so it is tested before it is decremented; the body sees r - 1 down to
    // 0, and nothing when the reference is first.
    for (size_t i = r; i-- > 0;)
    {
        if (!fit(*row[i]))
            return false;
        const float half = WidthOf(*row[i], slot) / 2.0f;
        const float p = std::min(PositionOf(*row[i], slot), edge - half);
        SetRowPosition(*row[i], slot, p);
        edge = p - half;
    }

    // Wrapping: a brigade pushed off one end of the loop comes round to the other.
    for (;;)
    {
        // Each turn reads the first brigade anew, since the relinking below gives the row another
        // one.
        RMBrigade* first = GetLinkedBrigade(Dir::behind, layer);
        if (first == nullptr || PositionOf(*first, slot) >= 0.0f)
            break;
        if (!first->formationManager.IsLinked(Dir::front, layer))
            VX5_THROW(VX5Exception, "When wrapping at the front of a group the brigade should be the first in the row.");
        // fmod keeps the sign of its first argument, so on a path of 100 both -5 and -105 become
        // -5 and then 95.
        SetRowPosition(*first, slot, std::fmod(PositionOf(*first, slot), -length) + length);
        const std::vector<RMBrigade*> now = RowOf(*this, layer);
        RMBrigade* last = now.back();
        // A lone brigade needs only its new position; there is no neighbour to link it to.
        if (last == first)
            break;
        if (PositionOf(*last, slot) > length)
            VX5_THROW(VX5Exception, "Should not be wrapping brigades around front and back in siege row.");
        // The brigade must leave its old place before it is linked to the right of the last one,
        // so that the link order matches the positions again.
        first->LeaveGroup(layer);
        last->formationManager.Link(Dir::right, layer, first->GetAnchorLink());
    }
    // The mirror case: a centre beyond the end, say 105 on a path of 100, comes back at 5 and its
    // brigade is linked in front of the first. A centre exactly at the end stays, because the test
    // lets equality pass.
    for (;;)
    {
        const std::vector<RMBrigade*> now = RowOf(*this, layer);
        if (now.empty())
            break;
        RMBrigade* last = now.back();
        if (PositionOf(*last, slot) <= length)
            break;
        if (last->formationManager.IsLinked(Dir::right, layer))
            VX5_THROW(VX5Exception, "Wrapped brigade must be last in row.");
        SetRowPosition(*last, slot, std::fmod(PositionOf(*last, slot), length));
        RMBrigade* first = now.front();
        if (first == last)
            break;
        last->LeaveGroup(layer);
        first->formationManager.InsertLink(Dir::left, layer, last->GetAnchorLink());
    }
    return true;
}

// Places the reference first, leaving each side at least its minimum widths, then squeezes each
// side into the room that is left and packs the row between 0 and the path's end. Nothing wraps
// here, so the links stay untouched.
bool RMBrigade::ArrangeOpenSiegeRow(const std::vector<RMBrigade*>& row, size_t r, uint32_t slot)
{
    const float length = GetSiegePathLength();
    RMBrigade& reference = *row[r];
    float rightWidths = 0.0f;
    float rightLeast = 0.0f;
    float leftWidths = 0.0f;
    float leftLeast = 0.0f;
    for (size_t i = 0; i < row.size(); ++i)
    {
        if (i == r)
            continue;
        (i > r ? rightWidths : leftWidths) += WidthOf(*row[i], slot);
        (i > r ? rightLeast : leftLeast) += row[i]->GetMinSiegeWidth();
    }
    // When even the minimum widths are too long, a row of several is refused unchanged; a lone
    // brigade is centred and takes the whole path.
    if (reference.GetMinSiegeWidth() + leftLeast + rightLeast > length)
    {
        if (row.size() > 1)
            return false;
        SetRowPosition(reference, slot, 0.5f * length);
        Squeeze(reference, slot, length);
        return true;
    }
    // The reference gives way only as far as the others' minimums demand. On a path of 100 with
    // minimums of 10 on the left and 20 on the right, a width of 80 becomes 70; half of that is
    // 35, so its centre can only be 45.
    Squeeze(reference, slot, std::min(WidthOf(reference, slot), length - leftLeast - rightLeast));
    const float h = WidthOf(reference, slot) / 2.0f;
    // std::clamp needs lo <= hi; the squeeze above keeps them so, but rounding may not.
    const float lo = leftLeast + h;
    const float hi = std::max(lo, length - rightLeast - h);
    SetRowPosition(reference, slot, std::clamp(PositionOf(reference, slot), lo, hi));
    const float p = PositionOf(reference, slot);
    // A side with no brigade has nothing to squeeze.
    const float fRight = rightWidths > 0.0f ? std::min(1.0f, (length - p - h) / rightWidths) : 1.0f;
    // Each side has its own factor, so a crowded side does not narrow the other. With the centre
    // at 45 and a half width of 35, 10 remain on the left; left widths of 20 give 0.5.
    const float fLeft = leftWidths > 0.0f ? std::min(1.0f, (p - h) / leftWidths) : 1.0f;

    float edge = p + h;
    for (size_t i = r + 1; i < row.size(); ++i)
    {
        if (fRight < 1.0f)
            Squeeze(*row[i], slot, WidthOf(*row[i], slot) * fRight);
        const float half = WidthOf(*row[i], slot) / 2.0f;
        const float q = std::max(PositionOf(*row[i], slot), edge + half);
        SetRowPosition(*row[i], slot, q);
        edge = q + half;
    }
    edge = p - h;
    for (size_t i = r; i-- > 0;)
    {
        if (fLeft < 1.0f)
            Squeeze(*row[i], slot, WidthOf(*row[i], slot) * fLeft);
        const float half = WidthOf(*row[i], slot) / 2.0f;
        const float q = std::min(PositionOf(*row[i], slot), edge - half);
        SetRowPosition(*row[i], slot, q);
        edge = q - half;
    }
    // Two packing passes: everything in from the far end, then out from the near one.
    edge = length;
    // This pass pulls back whatever the outward push left beyond the path's end. It can drive
    // brigades below 0, which the next pass corrects by pushing them right again.
    for (size_t i = row.size(); i-- > 0;)
    {
        const float half = WidthOf(*row[i], slot) / 2.0f;
        const float q = std::min(PositionOf(*row[i], slot), edge - half);
        SetRowPosition(*row[i], slot, q);
        edge = q - half;
    }
    edge = 0.0f;
    for (RMBrigade* member : row)
    {
        const float half = WidthOf(*member, slot) / 2.0f;
        const float q = std::max(PositionOf(*member, slot), edge + half);
        SetRowPosition(*member, slot, q);
        edge = q + half;
    }
    // After the last pass the edge is the right end of the last brigade, so whatever did not fit
    // shows up here. The new offsets stay written even when the answer is false.
    return edge <= length + OpenRowOverrun;
}

// Moves nothing. It finds a gap [lo, hi] near the wanted centre p for a brigade of width w, clamps
// p into it and brings the result into [0, length).
float RMBrigade::ClampSiegePosition(float p, float w) const
{
    const float length = GetSiegePathLength();
    const bool loop = IsSiegeLineLoop();
    constexpr uint32_t layer = 1;
    constexpr uint32_t slot = RMFormationManager::Preview;
    const auto clampOpen = [&](float x)
    {
        // std::clamp needs ordered bounds, which half widths do not give once the brigade is as
        // long as the path; the middle is used then.
        if (length <= w)
            return 0.5f * length;
        return std::clamp(x, w / 2.0f, length - w / 2.0f);
    };
    float answer = p;
    RMBrigade* first = GetLinkedBrigade(Dir::behind, layer);
    if (first == nullptr)
        answer = loop ? p : clampOpen(p);
    else
    {
        uint32_t side = 0;
        const RMBrigade* n = first->FindGroupInsertPoint(p, side, true);
        const std::vector<RMBrigade*> row = RowOf(*this, layer);
        const RMBrigade* rowFirst = row.front();
        const RMBrigade* rowLast = row.back();
        float lo = 0.0f;
        float hi = length;
        const auto right = [&](const RMBrigade& b) { return PositionOf(b, slot) + WidthOf(b, slot) / 2.0f; };
        const auto left = [&](const RMBrigade& b) { return PositionOf(b, slot) - WidthOf(b, slot) / 2.0f; };
        // The search direction depends on which side of p the centre of the found neighbour lies:
        // rightwards if it is at or before p, leftwards otherwise.
        if (PositionOf(*n, slot) <= p)
        {
            // Rightwards to the first gap that takes anything; on a loop at most once round.
            for (size_t steps = 0; steps <= row.size(); ++steps)
            {
                const RMBrigade* next = n->GetLinkedBrigade(Dir::right, layer);
                if (next != nullptr)
                {
                    // A gap is accepted from LeastGap upwards even if it is narrower than w; that
                    // case is settled after the search.
                    if (n->GetLateralGap(Dir::right, slot, layer) >= LeastGap)
                    {
                        lo = right(*n);
                        hi = left(*next);
                        break;
                    }
                    n = next;
                    continue;
                }
                if (!loop)
                {
                    lo = right(*n);
                    hi = length;
                    break;
                }
                // The gap across the start is measured by shifting the last brigade back one
                // length. On a path of 100, a last right edge at 95 and a first left edge at 10
                // give -5 to 10, a gap of 15.
                lo = right(*n) - length;
                hi = left(*rowFirst);
                if (hi - lo > LeastGap)
                    break;
                n = rowFirst;
                // The wrapped gap was too small: the search goes on from the first brigade.
                if (n->GetLinkedBrigade(Dir::right, layer) == nullptr)
                    break;
            }
        }
        else
        {
            for (size_t steps = 0; steps <= row.size(); ++steps)
            {
                const RMBrigade* prev = n->GetPrevGroupMember(layer, 1);
                if (prev != nullptr)
                {
                    if (n->GetLateralGap(Dir::left, slot, layer) >= LeastGap)
                    {
                        lo = right(*prev);
                        hi = left(*n);
                        break;
                    }
                    n = prev;
                    continue;
                }
                if (!loop)
                {
                    lo = 0.0f;
                    hi = left(*n);
                    break;
                }
                lo = right(*rowLast);
                hi = left(*n) + length;
                if (hi - lo > LeastGap)
                    break;
                n = rowLast;
                if (n->GetPrevGroupMember(layer, 1) == nullptr)
                    break;
            }
        }
        // In a gap narrower than w the clamp bounds would be reversed, so the middle of the gap is
        // taken.
        if (hi - lo < w)
            answer = (lo + hi) / 2.0f;
        else
            answer = std::clamp(p, lo + w / 2.0f, hi - w / 2.0f);
        // On an open path the middle of a narrow gap may lie too near an end, so the place is
        // clamped once more to keep the whole width on the path.
        if (!loop && w < length)
            answer = std::clamp(answer, w / 2.0f, length - w / 2.0f);
    }
    if (length <= 0.0f)
        return 0.0f;
    // Into [0, L): a place at either end of a closed path is its start.
    const float wrapped = answer > 0.0f ? std::fmod(answer, length) : length - std::fmod(-answer, length);
    // On a path of 100, -5 becomes 95. An answer of 0 takes the second branch and yields 100,
    // which this line turns into 0.
    return wrapped >= length ? 0.0f : wrapped;
}
