// RMBrigade: the values the panels draw: rollover rows, skill stars, status-line bars, the portrait test, the recruitment bar and the view radius.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeStatusCodes.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGameRules.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

#include <algorithm>
#include <array>

namespace
{
// The small-icon cells of the rollover rows: the icons, then their bars.
constexpr uint32_t UnitsIcon = 189;
constexpr uint32_t MoraleIcon = 190;
constexpr uint32_t SuppliesIcon = 191;
constexpr uint32_t SlaveMoraleIcon = 308;
constexpr uint32_t CargoIcon = 722;
constexpr uint32_t UnitsBar = 156;
constexpr uint32_t MoraleBar = 157;
constexpr uint32_t SlaveMoraleBar = 158;
constexpr uint32_t SuppliesBar = 159;

using namespace RMBrigadeStatusCodes;
// The bar cells of the status lines.
constexpr uint32_t UnitsLineBar = 10;
constexpr uint32_t MoraleLineBar = 11;
// The experience line draws with this cell too.
constexpr uint32_t StaminaLineBar = 12;
constexpr uint32_t CargoLineBar = 13;

// The stars of a skill line: 0.015 square, from the icon atlas.
constexpr uint32_t MostStars = 5;
constexpr float StarSize = 0.015f;
constexpr float StarCellSize = 0.060546875f;
constexpr float StarCellTop = 0.2509765625f;
// The star columns stand 0.0625 apart, slightly more than StarCellSize, so one star's cell does
// not reach into the next.
constexpr float GeneralStarColumn = 0.5009765625f;
constexpr float OwnStarColumn = 0.5634765625f;
constexpr float EmptyStarColumn = 0.6259765625f;
constexpr float StarsLeft = 0.025f + 0.00625f;
constexpr float StarsTop = 0.005f;
// With a general's row below, the brigade's own row moves up by half of GeneralRowDrop, so the two
// rows lie 0.00375 above and below the usual height. The indent is half a star.
constexpr float GeneralRowShift = 0.00375f;
constexpr float GeneralRowIndent = 0.0075f;
constexpr float GeneralRowDrop = 0.0075f;
constexpr std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};

// The recruitment bar's icon, and how long no enemy may have touched the brigade.
constexpr int32_t RecruitIcon = 156;
constexpr float QuietDays = 0.5f;

// The buff kind of a brigade standing in a forest, and how much of its view it keeps there.
constexpr uint32_t ForestBuff = 29;
constexpr float ForestViewFactor = 0.5f;
// A full camp keeps a quarter of the view.
constexpr float CampViewLoss = 0.75f;

// part / whole, 0.0 for a whole that is not above 0.
float Share(float part, float whole)
{
    // The result is not limited to 1: a part larger than the whole gives more than a full bar.
    return whole > 0.0f ? part / whole : 0.0f;
}

RMCmdObject::RolloverRow Row(uint32_t icon, uint32_t barCell, float fraction)
{
    return RMCmdObject::RolloverRow{icon, barCell, fraction};
}

// Moves x past the stars it adds, so a second call carries on in the same row; a count of 0 adds
// nothing and leaves x where it was.
void AddStars(VX5EntityGUISpriteGroup& icons, float& x, float y, uint32_t count, float column)
{
    for (uint32_t k = 0; k < count; ++k)
    {
        icons.AddSprite(VX5Vector(x, y), StarSize, StarSize, VX5Vector(column, StarCellTop), StarCellSize,
                        StarCellSize, 0.0f, White);
        x += StarSize;
    }
}
// The skills by their place in the brigade's levels.
constexpr uint32_t SkillInitiative = 0;
constexpr uint32_t SkillLogistics = 1;
constexpr uint32_t SkillHeroics = 2;

// The brigade's terms for its bars: units of its capacity, its first unit's health while its
// units are cached, its cargo of what it can carry.
float UnitsShare(const RMBrigade& brigade)
{
    return Share(static_cast<float>(brigade.GetUnitCount()), static_cast<float>(brigade.GetCapacity()));
}

float FirstUnitHealth(const RMBrigade& brigade)
{
    // The answer is 0 for a brigade without units, with units not cached, or whose first link
    // yields no live unit, so the health bar is then empty.
    const RMEntityUnit* first = brigade.units.empty() || !brigade.IsCached() ? nullptr : brigade.units.front().Live();
    return first != nullptr
               ? Share(first->hitPoints, brigade.GetType()->GetConstant(RMBrigadeType::ConstHitPoints))
               : 0.0f;
}

// Supplies and ore count together: 30 and 20 against a maximum of 100 give 0.5.
float CargoShare(const RMBrigade& brigade)
{
    return Share(brigade.cargo[RMCmdObject::CargoSupplies].amount + brigade.cargo[RMCmdObject::CargoOre].amount,
                 brigade.GetMaxRange());
}
} // namespace

// Writes the rows from index 0 and returns how many it wrote, so the caller needs room for three
// and must not read past the count. The order of the tests matters: migrants and sheep are settled
// before the captive state is looked at, and a captive before its type's carrying flags.
uint32_t RMBrigade::GetRolloverRows(RolloverRow* rows) const
{
    if (dummy)
        return 0;
    const RMBrigadeType& type = *m_type;
    const uint32_t subclass = GetSubclass();
    // With a capacity of one, the share of units could only tell present from absent, so the first
    // unit's health is shown instead.
    const float unitsOrHealth = GetCapacity() == 1 ? FirstUnitHealth(*this) : UnitsShare(*this);
    if (subclass == RMBrigadeType::SubclassMigrant)
    {
        rows[0] = Row(UnitsIcon, UnitsBar, UnitsShare(*this));
        // Here, as for slaves and carriers, the bar shows morale as it stands; the ordinary rows
        // at the end measure it against the target morale.
        rows[1] = Row(MoraleIcon, MoraleBar, morale);
        return 2;
    }
    if (subclass == RMBrigadeType::SubclassSheep)
    {
        rows[0] = Row(SuppliesIcon, SuppliesBar,
                      Share(cargo[CargoSupplies].amount, static_cast<float>(GetCapacity())) *
                          type.GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit));
        return 1;
    }
    switch (captiveState)
    {
    // A surrendered brigade shows no rows at all.
    case CaptiveSurrendered:
        return 0;
    case CaptiveRouting:
        rows[0] = Row(CargoIcon, SuppliesBar, CargoShare(*this));
        return 1;
    case CaptiveRebel:
        rows[0] = Row(UnitsIcon, UnitsBar, UnitsShare(*this));
        return 1;
    case CaptiveSlave:
        rows[0] = Row(UnitsIcon, UnitsBar, UnitsShare(*this));
        rows[1] = Row(SlaveMoraleIcon, SlaveMoraleBar, morale);
        rows[2] = Row(CargoIcon, SuppliesBar, CargoShare(*this));
        return 3;
    default:
        break;
    }
    // Carriers that use no supplies show all their cargo in the third row, where other brigades
    // show supplies alone.
    if ((type.carrycargo || type.carrytroops) && !type.consumesupplies)
    {
        rows[0] = Row(UnitsIcon, UnitsBar, unitsOrHealth);
        rows[1] = Row(MoraleIcon, MoraleBar, morale);
        rows[2] = Row(CargoIcon, SuppliesBar, CargoShare(*this));
        return 3;
    }
    if (subclass == RMBrigadeType::SubclassGeneral || subclass == RMBrigadeType::SubclassEscort)
    {
        // Health is used here whatever the capacity, and morale and supplies get no row.
        rows[0] = Row(UnitsIcon, UnitsBar, FirstUnitHealth(*this));
        return 1;
    }
    rows[0] = Row(UnitsIcon, UnitsBar, unitsOrHealth);
    // A morale of 0.4 with a target of 0.8 fills half the bar.
    rows[1] = Row(MoraleIcon, MoraleBar, Share(morale, GetTargetMorale()));
    rows[2] = Row(SuppliesIcon, SuppliesBar, Share(cargo[CargoSupplies].amount, GetMaxRange()));
    return 3;
}

// Draws the stars of one status line. A line past the end of statusIcons, or one whose code is not
// a skill, draws nothing.
void RMBrigade::OnTargeted(uint32_t line, VX5EntityGUISpriteGroup& icons, const VX5Vector& position)
{
    if (line >= statusIcons.size())
        return;
    uint32_t skill = 0;
    switch (statusIcons[line])
    {
    case CodeLogistics:
        skill = SkillLogistics;
        break;
    case CodeInitiative:
        skill = SkillInitiative;
        break;
    case CodeEngineering:
        skill = RMBrigade::SkillEngineering;
        break;
    case CodeHeroics:
        skill = SkillHeroics;
        break;
    default:
        return;
    }
    // Levels count from 0, so level 0 shows one star and level 2 shows three full and two empty
    // ones. The cap also keeps MostStars - own, used below, from wrapping round.
    const uint32_t own = std::min(skillLevels[skill] + 1, MostStars);
    uint32_t generalStars = 0;
    // The best general held in the brigade counts. Since a level of 0 already gives one star,
    // generalStars stays 0 only when no general is held, and this decides whether there is a
    // second row.
    for (const RMCmdObject::Link& held : contents)
        if (const RMBrigade* general = RMCmdObject::GetLinkedBrigade(held);
            general != nullptr && general->GetSubclass() == RMBrigadeType::SubclassGeneral)
            generalStars = std::max(generalStars, general->skillLevels[skill] + 1);

    float x = position.x + StarsLeft;
    float y = position.y + StarsTop - (generalStars > 0 ? GeneralRowShift : 0.0f);
    const bool isGeneral = GetSubclass() == RMBrigadeType::SubclassGeneral;
    // Own stars come first and the empty ones continue from the x they leave. A general's own
    // stars use the same column of the atlas as the second row.
    AddStars(icons, x, y, own, isGeneral ? GeneralStarColumn : OwnStarColumn);
    AddStars(icons, x, y, MostStars - own, EmptyStarColumn);
    if (generalStars > 0)
    {
        // The row above has moved x to its end, so the second row starts again from the left. It
        // gets no empty stars.
        x = position.x + StarsLeft + GeneralRowIndent;
        y += GeneralRowDrop;
        AddStars(icons, x, y, generalStars, GeneralStarColumn);
    }
}

// Returns the fill of a status line's bar and sets barCell to the cell it is drawn with. For a
// dummy, a line out of range or a code without a bar it returns 0 and leaves barCell as it was, so
// the caller should give it a value first.
float RMBrigade::GetAmountFor(uint32_t line, uint32_t& barCell) const
{
    if (dummy || line >= statusIcons.size())
        return 0.0f;
    switch (statusIcons[line])
    {
    case CodeUnits:
        barCell = UnitsLineBar;
        return GetCapacity() != 1 ? UnitsShare(*this) : FirstUnitHealth(*this);
    case CodeMorale:
        barCell = MoraleLineBar;
        return Share(morale, GetTargetMorale());
    case CodeStamina:
        barCell = StaminaLineBar;
        return stamina;
    case CodeCargo:
        barCell = CargoLineBar;
        return CargoShare(*this);
    case CodeExperience:
        barCell = StaminaLineBar;
        return GetLevelProgress();
    default:
        return 0.0f;
    }
}

// Answers by what the link holds: an empty link is refused, a cargo pile depends on the type's
// carrycargo flag, and other objects that are not brigades are accepted. Brigades depend on the
// shared panel mode.
bool RMBrigade::CanContain(const RMCmdObject::Link& object) const
{
    const RMCmdObject* held = object.Get();
    if (held == nullptr)
        return false;
    if (held->IsKindOf(KindCargoPile))
        return m_type->carrycargo;
    const auto* brigade = dynamic_cast<const RMBrigade*>(held);
    if (brigade == nullptr || !held->IsKindOf(KindBrigade))
        return true;
    switch (g_brigadePanelMode)
    {
    case 0:
        return !brigade->dummy;
    case 1:
    {
        // A wholly selected group shows as its dummy leader's portrait alone.
        const bool wholeGroupSelected = brigade->IsInGroup(0) && brigade->TestGroupFlags(0, 1, 0, false, true);
        // Either the dummy or the members show, never both: the dummy when the whole group is
        // selected, the members otherwise. A brigade outside a group counts as not wholly selected
        // and shows unless it is a dummy.
        return brigade->dummy ? wholeGroupSelected : !wholeGroupSelected;
    }
    default:
        return true;
    }
}

// An icon of -1 means there is no bar to draw, which a returned 0 alone would not tell, since an
// empty brigade with no progress also gives 0.
float RMBrigade::GetStockValue(int32_t& icon) const
{
    icon = -1;
    const uint32_t count = GetUnitCount();
    const uint32_t capacity = GetCapacity();
    // The last test also covers a capacity of 0, so the division below has a whole above 0.
    if (IsWithinRange(QuietDays) || missileTimer < QuietDays || captiveState != CaptiveNormal || dummy ||
        count >= capacity)
        return 0.0f;
    icon = RecruitIcon;
    // The unit in progress counts as a fraction: 12 units of 20 with a progress of 0.5 give 0.625.
    return (static_cast<float>(count) + recruitProgress) / static_cast<float>(capacity);
}

// A deleted brigade has a radius of 0. Otherwise the skill bonus raises only the initiative part
// of the view, not the type's own range: a range of 4, an initiative constant of 1 and a bonus of
// 0.5 give 5.5.
float RMBrigade::GetAreaRadius() const
{
    // Every brigade asks for its radius in every update: the key is looked up once.
    static const int32_t InitiativeViewRange = RMRuleConstantIndex("constinitiativeviewrange");
    if (deleted)
        return 0.0f;
    const float initiative = RMRuleConstantAt(InitiativeViewRange);
    const float view =
        m_type->GetConstant(RMBrigadeType::ConstViewRange) + initiative * (1.0f + GetSkillBonus(SkillInitiative));
    const float forest = HasTypeFlag(ForestBuff) ? ForestViewFactor : 1.0f;
    // Camp and forest multiply: a view of 5.5 falls to 1.375 at a camp progress of 1, and to
    // 0.6875 if the brigade also stands in a forest.
    return view * (1.0f - CampViewLoss * campProgress) * forest;
}
