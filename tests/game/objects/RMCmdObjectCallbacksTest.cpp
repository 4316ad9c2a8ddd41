// Tests of the commandable object's callback lists: registering, running in order, records that take themselves off, and registrations that outlive their record or object.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigadeTestSupport.h"
#include "support/AITestWorld.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// What the callbacks of a test saw: (record name, object id) per call, in call order.
struct CallLog
{
    std::vector<std::pair<std::string, uint32_t>> calls;
    // A record that answers 1 once called, and one run may change the list through these.
    std::string leaving;
    // Null means that nothing is taken off. Unlike adding, it is not reset by a run, so a test
    // clears it itself.
    RMCmdObject::CallbackLink* removing = nullptr;
    bool adding = false;
};

// The one callback behind each record: argument is the test's CallLog and data the record's name.
// It logs the call before it changes the list, and answers 1 to be taken off or 0 to stay.
int32_t Record(void* argument, void* data, RMCmdObject& object)
{
    auto* log = static_cast<CallLog*>(argument);
    const std::string name = static_cast<const char*>(data);
    log->calls.emplace_back(name, object.GetID());
    if (log->removing != nullptr)
        object.RemoveCallback(RMCmdObject::CallbackMoved, *log->removing);
    if (log->adding)
    {
        // Cleared before the new record is added, so that one run adds one record. The added
        // record runs this same function and would otherwise add another when its turn came.
        log->adding = false;
        // The data parameter is not const, but the name is only read, so casting away the
        // literal's const does no harm.
        object.AddCallback(RMCmdObject::CallbackMoved, &Record, log, const_cast<char*>("added"));
    }
    return name == log->leaving ? 1 : 0;
}

// The records keep a pointer to the fixture's log, so the calls of all records in a test end up in
// one list, in the order they were made.
class RMCmdObjectCallbacksTest : public AITestWorld
{
protected:
    RMCmdObject::CallbackLink Add(RMCmdObject& object, const char* name)
    {
        return object.AddCallback(RMCmdObject::CallbackMoved, &Record, &log, const_cast<char*>(name));
    }
    // Builds the log expected when one object's records are called in the order of the names.
    std::vector<std::pair<std::string, uint32_t>> Calls(std::initializer_list<const char*> names, uint32_t id) const
    {
        std::vector<std::pair<std::string, uint32_t>> calls;
        for (const char* name : names)
            calls.emplace_back(name, id);
        return calls;
    }

    CallLog log;
};

TEST_F(RMCmdObjectCallbacksTest, ShouldCallEveryRecordInOrderWithItsArgumentDataAndTheObject)
{
    RMBrigade& brigade = AddBrigade(20);
    const RMCmdObject::CallbackLink first = Add(brigade, "first");
    Add(brigade, "second");
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(2u, brigade.GetCallbacks(RMCmdObject::CallbackMoved).size());
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    // The second run shows that records answering 0 stay in the list and keep their order.
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_EQ(Calls({"first", "second", "first", "second"}, 20), log.calls);
}

TEST_F(RMCmdObjectCallbacksTest, ShouldTakeOffARecordThatAnswersOne)
{
    RMBrigade& brigade = AddBrigade(20);
    const RMCmdObject::CallbackLink leaving = Add(brigade, "leaving");
    const RMCmdObject::CallbackLink staying = Add(brigade, "staying");
    log.leaving = "leaving";
    // Both records are called in this run: taking off the first while the list is being run must
    // not skip the one after it. The next run calls only "staying", which makes three calls in
    // all.
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_FALSE(leaving.IsValid());
    EXPECT_TRUE(staying.IsValid());
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_EQ(Calls({"leaving", "staying", "staying"}, 20), log.calls);
}

TEST_F(RMCmdObjectCallbacksTest, ShouldRunOnlyTheRecordsThereBeforeAndStillThere)
{
    RMBrigade& brigade = AddBrigade(20);
    Add(brigade, "first");
    RMCmdObject::CallbackLink second = Add(brigade, "second");
    // The first call takes the second record off and adds a third: neither is called in this run.
    log.removing = &second;
    // During the run "first" takes "second" off and adds "added", so the list goes from first,
    // second to first, added. The new record has to wait for the next run.
    log.adding = true;
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_EQ(Calls({"first"}, 20), log.calls);
    EXPECT_FALSE(second.IsValid());
    log.removing = nullptr;
    log.calls.clear();
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_EQ(Calls({"first", "added"}, 20), log.calls);
}

TEST_F(RMCmdObjectCallbacksTest, ShouldRemoveARegistrationOnceAndLetADeadOneBe)
{
    RMBrigade& brigade = AddBrigade(20);
    RMCmdObject::CallbackLink registration = Add(brigade, "first");
    brigade.RemoveCallback(RMCmdObject::CallbackMoved, registration);
    EXPECT_FALSE(registration.IsValid());
    EXPECT_TRUE(brigade.GetCallbacks(RMCmdObject::CallbackMoved).empty());
    // The registration is already dead, so removing it again does nothing and throws nothing.
    brigade.RemoveCallback(RMCmdObject::CallbackMoved, registration);
    brigade.RunWatchers(RMCmdObject::CallbackMoved);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(RMCmdObjectCallbacksTest, ShouldLeaveARegistrationDeadWhenItsObjectGoes)
{
    RMCmdObject::CallbackLink registration;
    {
        // The brigade is owned by this block, so that it is destroyed while the registration lives
        // on. The registration must then answer that it is invalid.
        auto brigade = std::make_unique<RMSelfTypedBrigade>(App());
        registration = Add(*brigade, "first");
        EXPECT_TRUE(registration.IsValid());
    }
    EXPECT_FALSE(registration.IsValid());
}

TEST_F(RMCmdObjectCallbacksTest, ShouldRefuseAKindWithoutAListAndANullFunction)
{
    RMBrigade& brigade = AddBrigade(20);
    // A registration that was never filled in. RemoveCallback still reports the missing list, so
    // the kind is refused even with no record to remove.
    RMCmdObject::CallbackLink none;
    // CallbackKindCount is one past the last kind. The message prints it as 1, so there is a
    // single list, and the same bound holds for adding, running and removing.
    EXPECT_EQ(L"Object callback list 1 does not exist.",
              ThrownMessage([&] { brigade.AddCallback(RMCmdObject::CallbackKindCount, &Record, &log, nullptr); }));
    EXPECT_EQ(L"Object callback list 1 does not exist.",
              ThrownMessage([&] { brigade.RunWatchers(RMCmdObject::CallbackKindCount); }));
    EXPECT_EQ(L"Object callback list 1 does not exist.",
              ThrownMessage([&] { brigade.RemoveCallback(RMCmdObject::CallbackKindCount, none); }));
    // The kind is a valid one here, so the null function alone causes the refusal, and the list
    // stays empty.
    EXPECT_EQ(L"Object callback function cannot be NULL.",
              ThrownMessage([&] { brigade.AddCallback(RMCmdObject::CallbackMoved, nullptr, &log, nullptr); }));
    EXPECT_TRUE(brigade.GetCallbacks(RMCmdObject::CallbackMoved).empty());
}
} // namespace
