// RMBrigadeExperience: a beaten brigade's experience shared among the enemies that fought it, and the player's brigades rising in level.
#include "game/brigades/RMBrigade.h"

#include "game/frontend/RMTipManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

namespace
{
// The notice of a level reached and the tutorial tip that goes with it.
constexpr uint32_t NoticeLevelUp = 0x414;
constexpr uint32_t TipLevelUp = 12;
// Shown shares are rounded by flooring this much above the share.
constexpr float ShownShareRounding = 0.4f;

// Looked up at each call and not kept, so a level gained uses the value the rules give at that
// moment.
float SkillPointsPerLevel()
{
    return RMRuleConstant("constskillpointsperlevel");
}
} // namespace

// Each opponent's share follows its part of the damage: with damages of 30 and 10 and a total of
// 100, the shares are 75 and 25. The list of opponents is emptied at the end even when no damage
// was counted, so a second call shares out nothing.
void RMBrigade::DistributeExperience(float total, std::wstring& summary)
{
    float sum = 0.0f;
    for (const Opponent& opponent : opponents)
        sum = static_cast<float>(sum + opponent.damage);
    if (sum > 0.0f)
    {
        std::wstring lines;
        for (const Opponent& opponent : opponents)
        {
            RMBrigade* enemy = opponent.brigade.Get();
            // The damage of a skipped enemy stays in the sum, so its share is lost and the others
            // get no more for it.
            if (enemy == nullptr || enemy->captorFaction != NoFaction || !enemy->m_type->earnxp)
                continue;
            const auto share = static_cast<float>(static_cast<double>(opponent.damage) * total / sum);
            enemy->AwardExperience(share);
            // For display only; the award above is not rounded. A share of 12.6 shows as 13, one
            // of 12.5 as 12.
            const auto shown = static_cast<float>(static_cast<double>(opponent.damage) * total / sum + ShownShareRounding);
            lines += VX5FormatWString(L"<dd>%ls receives %d XP</dd>", enemy->GetDisplayName().Expand().c_str(),
                                      static_cast<int32_t>(std::floor(shown)));
        }
        summary += lines;
        // Wraps the caller's earlier text together with the new lines; an empty summary stays
        // empty.
        if (!summary.empty())
            summary = L"<dl>" + summary + L"</dl>";
    }
    opponents.clear();
}

void RMBrigade::AwardExperience(float amount)
{
    // Past the last entry of the table, or for a brigade that is not the player's, the experience
    // is not even added up.
    if (level >= g_experienceLevels.size() || !IsPlayersBrigade())
        return;
    const float threshold = g_experienceLevels[level];
    // Only the award that crosses the threshold raises the level: with a threshold of 100, going
    // from 90 by 20 does. The test needs the old xp, so the amount is added last.
    if (xp < threshold && xp + amount >= threshold)
    {
        ++level;
        skillPoints += static_cast<uint32_t>(static_cast<int32_t>(std::trunc(SkillPointsPerLevel())));
        PostNotice(NoticeLevelUp,
                   {{L"title", GetDisplayName().Expand()},
                    {L"gotoanchor", VX5ToWide(PointToString(centre)), L"gotopos"},
                    {L"leveluplink", VX5FormatWString(L"levelupwindow %u", GetID()), L"script"}},
                   NoticeLogOther);
        if (RMGame* game = GetGame())
            game->GetTips().ShowTip(TipLevelUp);
    }
    xp += amount;
}
