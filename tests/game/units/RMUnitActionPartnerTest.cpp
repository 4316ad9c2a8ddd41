// Tests of the search for a phase partner: whatever moves the units on between searches, the action answers the
// first registered unit in id order that can lead, as a walk of its whole register would.
#include "game/units/RMUnitAction.h"

#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitActionTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
constexpr int32_t UnitCount = 12;

class RMUnitActionPartnerTest : public RMUnitActionFixture
{
protected:
    RMUnitActionPartnerTest()
    {
        for (int32_t k = 0; k < UnitCount; ++k)
            m_units.push_back(&BonesUnit());
        m_walk = Action(*m_units[0], RMUnitAction::Walk);
        m_idle = Action(*m_units[0], RMUnitAction::Idle);
        m_attack = Action(*m_units[0], RMUnitAction::AttackMelee);
        m_frame = App()->GetFrameCounter();
    }
    ~RMUnitActionPartnerTest() override { Game().ClearUnits(); }

    // The unit walks on, updated this frame, entered in the walk's register.
    void Walking(RMEntityUnit& unit) const
    {
        unit.lastUpdateFrame = m_frame;
        unit.currentAction = unit.nextAction = m_walk;
        m_walk->AddUser(unit);
    }

    // The partner as the whole register's walk in id order finds it.
    const RMEntityUnit* WalkedPartner(const RMUnitAction& action, const RMEntityUnit& unit) const
    {
        for (const auto& [id, user] : action.users)
        {
            const RMEntityUnit* other = user.unit.IsValid() ? user.unit.Get() : nullptr;
            if (other == nullptr || other->currentAction != &action || other->HasFlag(RMEntityUnit::FlagOutOfWorld) ||
                (other->GetID() == unit.GetID() && other->blendFromAction == nullptr) || other->lastUpdateFrame != m_frame)
                continue;
            const bool early = static_cast<int32_t>(other->currentState) <= action.firststate + 5;
            if ((!action.looping && early) || (other->nextAction == unit.nextAction && (action.looping || early)))
                return other;
        }
        return nullptr;
    }

    // One random change of the kind action control, the state decision or other code makes.
    void Change(std::mt19937& random)
    {
        RMEntityUnit& unit = *m_units[random() % m_units.size()];
        const std::array<RMUnitAction*, 3> actions{m_walk, m_idle, m_attack};
        RMUnitAction* action = actions[random() % actions.size()];
        switch (random() % 8)
        {
        case 0:
            unit.nextAction = action;
            break;
        case 1:
            // Action control enters the unit under its new current action and keeps the old entry.
            unit.currentAction = action;
            action->AddUser(unit);
            break;
        case 2:
            unit.currentAction = unit.nextAction = action;
            action->AddUser(unit);
            break;
        case 3:
            unit.lastUpdateFrame = random() % 3 == 0 ? m_frame - 1 : m_frame;
            break;
        case 4:
            unit.SetFlag(RMEntityUnit::FlagOutOfWorld, random() % 4 == 0);
            break;
        case 5:
            unit.currentState = static_cast<uint32_t>(m_walk->firststate + random() % 8);
            break;
        case 6:
            // A unit blending in may follow itself.
            unit.blendFromAction = random() % 2 == 0 ? action : nullptr;
            break;
        default:
            action->RemoveUser(unit);
            break;
        }
    }

    std::vector<RMEntityUnit*> m_units;
    RMUnitAction* m_walk = nullptr;
    RMUnitAction* m_idle = nullptr;
    RMUnitAction* m_attack = nullptr;
    uint32_t m_frame = 0;
};

TEST_F(RMUnitActionPartnerTest, ShouldAnswerTheRegistersFirstLeaderInIdOrderWhateverChangesBetweenSearches)
{
    ASSERT_NE(nullptr, m_walk);
    ASSERT_NE(nullptr, m_idle);
    ASSERT_NE(nullptr, m_attack);
    for (RMEntityUnit* unit : m_units)
        Walking(*unit);
    std::mt19937 random(20260101);
    int32_t found = 0;
    int32_t none = 0;
    for (int32_t step = 0; step < 3000; ++step)
    {
        Change(random);
        for (const RMUnitAction* action : {m_walk, m_idle, m_attack})
            for (const RMEntityUnit* unit : m_units)
            {
                if (unit->currentAction != action)
                    continue;
                const RMEntityUnit* expected = WalkedPartner(*action, *unit);
                ASSERT_EQ(expected, action->FindSyncPartner(*unit).Get())
                    << "step " << step << ", " << RMUnitAction::Describe(action) << ", unit " << unit->GetID();
                (expected != nullptr ? found : none) += 1;
            }
    }
    // Both answers were met often.
    EXPECT_GT(found, 1000);
    EXPECT_GT(none, 1000);
}

// A unit notes where it has entered its key, so that going back to a next action costs no look-up;
// a search that dropped the key meanwhile makes it enter the key again.
TEST_F(RMUnitActionPartnerTest, ShouldFindAUnitBackInANextActionWhoseKeysDroppedItMeanwhile)
{
    ASSERT_NE(nullptr, m_walk);
    ASSERT_NE(nullptr, m_idle);
    ASSERT_TRUE(m_walk->looping);
    RMEntityUnit& leader = *m_units[0];
    RMEntityUnit& asker = *m_units[1];
    for (RMEntityUnit* unit : {&leader, &asker})
        Walking(*unit);
    leader.nextAction = m_idle;
    leader.nextAction = m_walk;
    asker.nextAction = m_idle;
    // The leader plays into another next action now: the search drops its key.
    EXPECT_EQ(nullptr, m_walk->FindSyncPartner(asker).Get());
    leader.nextAction = m_idle;
    EXPECT_EQ(&leader, m_walk->FindSyncPartner(asker).Get());
    EXPECT_EQ(WalkedPartner(*m_walk, asker), m_walk->FindSyncPartner(asker).Get());
}

// A unit that left the register has its key dropped by the next search; entered again, it must enter its key
// again wherever it plays, whatever it noted before it left.
TEST_F(RMUnitActionPartnerTest, ShouldFindAUnitThatLeftTheRegisterAndWasEnteredAgain)
{
    ASSERT_NE(nullptr, m_walk);
    ASSERT_NE(nullptr, m_idle);
    RMEntityUnit& leader = *m_units[0];
    RMEntityUnit& asker = *m_units[1];
    for (RMEntityUnit* unit : {&leader, &asker})
        Walking(*unit);
    leader.nextAction = m_idle;
    asker.nextAction = m_idle;
    EXPECT_EQ(&leader, m_walk->FindSyncPartner(asker).Get());
    m_walk->RemoveUser(leader);
    EXPECT_EQ(nullptr, m_walk->FindSyncPartner(asker).Get());
    leader.nextAction = m_walk;
    m_walk->AddUser(leader);
    EXPECT_EQ(1u, m_walk->users.count(leader.GetID()));
    leader.nextAction = m_idle;
    EXPECT_EQ(&leader, m_walk->FindSyncPartner(asker).Get());
}

// Ids follow the objects' addresses, so a new unit may be given the id of one destroyed while the register still
// held its entry: the new unit takes the entry over and is found as a partner.
TEST_F(RMUnitActionPartnerTest, ShouldTakeOverTheEntryOfAUnitGoneWhoseIdItWasGiven)
{
    ASSERT_NE(nullptr, m_walk);
    RMEntityUnit& gone = *m_units[0];
    RMEntityUnit& asker = *m_units[1];
    for (RMEntityUnit* unit : {&gone, &asker})
        Walking(*unit);
    const uint32_t id = gone.GetID();
    Game().GetUnits().erase(gone.unitListLink);
    m_units.erase(m_units.begin());
    ASSERT_EQ(1u, m_walk->users.count(id));

    RMEntityUnit& heir = BonesUnit();
    // Made where the gone unit stood, the heir draws that id from its address already; a fresh id
    // is never the previous one, so it is only asked for when the heir holds another.
    if (heir.GetID() != id)
        heir.AssignID(0, id);
    ASSERT_EQ(id, heir.GetID());
    Walking(heir);
    EXPECT_EQ(&heir, m_walk->users.at(id).unit.Get());
    EXPECT_EQ(&heir, m_walk->FindSyncPartner(asker).Get());
    // Entered again, it keeps its entry.
    m_walk->AddUser(heir);
    EXPECT_EQ(&heir, m_walk->users.at(id).unit.Get());
}
} // namespace
