// RMEntityFormation: the base of the formations, which give every unit of a brigade its place relative to the brigade's anchor and facing.
#pragma once

#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMEntityFormationType;
class RMGame;

/*
 A formation holds one slot record per unit place, in layout order (the index is a unit's formation
 index), and the footprint of the arrangement: width, length and spacing. Slot offsets are in the
 formation's own frame: y along the facing (positive ahead), x along its perpendicular. The shapes
 (box, circle, wedge) lay the slots out; this base holds what they share, the equality test, the
 jitter, the footprint test with its cache and the mirroring.

 A new formation has size 0, no slots, zero measurements, colspace from the type's "maxcolspacing"
 and rowspace from it times "rowspaceratio". Made only by its type (one more use of the type), it
 returns its use when destroyed. Main thread only.
*/
class RMEntityFormation : public VX5EntityBase
{
public:
    // One unit slot; the unit's target is offset + jitter.
    struct FormationPos
    {
        VX5Vector offset{0.0f, 0.0f};
        VX5Vector jitter{0.0f, 0.0f};
        VX5Vector dir{0.0f, 1.0f};
        uint32_t rank = 0;
        uint32_t row = 0;
        uint32_t flags = 0;
    };

    explicit RMEntityFormation(RMEntityFormationType* type);
    ~RMEntityFormation() override;

    // A formation of the same type (one more use) with the measurements, spacing and slots copied;
    // never the footprint cache.
    RMEntityFormation* Clone() override;

    // Same type object and size, widths and lengths each less than 0.01 apart; the shapes add
    // their row tables.
    virtual bool IsEqual(const RMEntityFormation& other) const;
    bool IsDifferent(const RMEntityFormation& other) const { return !IsEqual(other); }
    virtual float GetMaxWidth() const { return 0.0f; }
    virtual float GetMinWidth() const = 0;
    virtual float GetAbsMinWidth() const { return colspace; }
    virtual float GetHalfWidth() const = 0;
    // Lays the slots out for the target width (0 or less: none asked for) in the shape's mode.
    virtual void Resize(float targetWidth, uint32_t mode) = 0;
    // Size count, then a fresh layout (Resize(0, 0) unless the shape knows better).
    virtual void SetSize(uint32_t count);
    virtual bool IsBox() const { return false; }
    // More or fewer rows or columns; only a box answers.
    virtual void ResizeRows(int32_t) {}
    virtual void ResizeCols(int32_t) {}

    // The slot at index; raises "Formation index (%d) exceeds number of positions (%d)." Asked
    // several times a unit a frame, so it is defined here.
    const FormationPos& GetPos(uint32_t index) const
    {
        if (index >= m_positions.size())
            RaiseIndexError(index);
        return m_positions[index];
    }
    uint32_t GetNumPositions() const { return static_cast<uint32_t>(m_positions.size()); }
    const std::vector<FormationPos>& GetPositions() const { return m_positions; }
    // The world place of a slot offset for a formation standing at origin with the unit facing:
    // origin + facing x offset.y + (-facing.y, facing.x) x offset.x.
    static VX5Vector PlaceOf(const VX5Vector& offset, const VX5Vector& origin, const VX5Vector& facing);
    // The squared distance from point to the nearest slot of the formation standing at origin
    // with facing; infinite without slots.
    float GetDistanceSquaredTo(const VX5Vector& origin, const VX5Vector& facing, const VX5Vector& point) const;
    // A fresh random displacement from the type.
    void GetJitter(VX5Vector& jitter) const;
    // Whether either long side of the covered rectangle (front edge centred on position, reaching
    // length back against direction, a unit vector) crosses a barrier of the land regions. A
    // formation of one never is; a repeat within the cache's tolerances answers from the cache.
    bool IsFootprintBlocked(const RMGame& grid, const VX5Vector& position, const VX5Vector& direction);
    // Mirrors across the facing axis: x of offsets and both jitter components negated; a box also
    // turns its rows front to back.
    void Flip();

    RMEntityFormationType* GetFormationType() const;
    uint32_t GetSize() const { return size; }
    float GetWidth() const { return width; }
    float GetLength() const { return length; }
    float GetTargetWidth() const { return targetWidth; }
    float GetColSpace() const { return colspace; }
    float GetRowSpace() const { return rowspace; }

    // The stored measurements of a saved formation, taken as they are (no layout).
    void SetMeasurements(float newWidth, float newLength, float newColspace, float newRowspace);
    // The stored slots of a saved formation: size becomes their count, the target width the width.
    void SetStoredPositions(std::vector<FormationPos> positions);

protected:
    // Copies this base's state into a clone of the same class.
    void CopyInto(RMEntityFormation& clone) const;
    // Appends a slot at offset facing dir, in row, with a fresh jitter.
    void AddPos(const VX5Vector& offset, const VX5Vector& dir, uint32_t row);
    // Drops the slots, reserving room for size of them.
    void ClearPositions();
    std::vector<FormationPos>& Positions() { return m_positions; }

    uint32_t size = 0;
    float width = 0.0f;
    float length = 0.0f;
    float targetWidth = 0.0f;
    float colspace = 0.0f;
    float rowspace = 0.0f;

private:
    // The last footprint answer and what it was asked for.
    struct Footprint
    {
        bool blocked = false;
        VX5Vector position;
        VX5Vector direction;
        float width = 0.0f;
        float length = 0.0f;
    };
    bool FootprintCacheHolds(const VX5Vector& position, const VX5Vector& direction) const;
    // GetPos's error.
    [[noreturn]] void RaiseIndexError(uint32_t index) const;

    std::unique_ptr<Footprint> m_footprint;
    std::vector<FormationPos> m_positions;
};
