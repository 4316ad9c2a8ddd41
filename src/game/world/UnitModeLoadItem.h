// UnitModeLoadItem: the loading step that prepares the meshes of the unit, building and brigade types.
#pragma once

#include "game/world/LoadItem.h"

#include <string>

// A cursor over the entity manager's types (in key order) moves, one type a step, to the next
// type of class "UNIT", "BLDG" or "BRGD". The mesh and shader layers are not built yet, so the
// type is not prepared; the step names it in the log. Done when the cursor is past the last type.
class UnitModeLoadItem : public LoadItem
{
public:
    using LoadItem::LoadItem;

    int32_t Step(float* progress) override;
    bool IsDone() override;
    std::wstring GetTitle() const override { return L"Loading Meshes"; }
    // The name of the type at the cursor.
    std::wstring GetDetail() const override;

private:
    // The key of the next type of the three classes after the given key ("" for the start), or
    // "" when there is none.
    std::string NextKey(const std::string& after) const;

    bool m_started = false;
    std::string m_cursor;
};
