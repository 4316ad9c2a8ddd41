// RMAIStrength: the make-up of a force's threat (total, melee, missile, cavalry) and how brigades and brigade types add to it and fit a need.
#pragma once

class RMBrigade;
class RMBrigadeType;

/*
 Goals state the force they want and the force they have in this record. A brigade counts in the
 total always, in the melee or missile part when its type does positive damage of that kind and
 it is neither routing, surrendered nor a slave, and in the cavalry part when its type moves as
 cavalry, whatever its state; one brigade can count in several parts. A brigade type counts by
 its type alone. Threats are RMAIGoal::CalcBrigadeThreat (without group) and
 RMAIGoal::CalcTypeThreat with the given table.
*/
struct RMAIStrength
{
    float total = 0.0f;
    float melee = 0.0f;
    float missile = 0.0f;
    float cavalry = 0.0f;
};

void AddBrigadeStrength(RMAIStrength& record, const RMBrigade& brigade, const float* table);
void AddTypeStrength(RMAIStrength& record, const RMBrigadeType& type, const float* table);
// Each part: max(0, wanted - present).
RMAIStrength StrengthShortfall(const RMAIStrength& wanted, const RMAIStrength& present);
// How far the brigade's threat misses the remaining need over the melee, missile and cavalry
// parts (a part it does not count in adds the whole need of that part); lower fits better. The
// total does not enter.
float BrigadeNeedScore(const RMAIStrength& need, const RMBrigade& brigade, const float* table);
float TypeNeedScore(const RMAIStrength& need, const RMBrigadeType& type, const float* table);
