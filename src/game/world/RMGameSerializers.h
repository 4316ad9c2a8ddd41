// RMGameSerializers: the bound serializers of the running game's enumerations, written by name.
#pragma once

#include "game/world/RMGame.h"
#include "vx5/types/VX5Serialize.h"

#include <memory>
#include <utility>

// The game phase by name, one name a phase: 5 is "game" and 6, the phase after the loss of the
// leader Tarvic, is "tarviclost".
template <> class VX5BoundSerializer<RMGame::GamePhase> : public VX5BoundSerializerEnum<RMGame::GamePhase>
{
public:
    VX5BoundSerializer(RMGame::GamePhase* object,
                       std::unique_ptr<VX5Serializer<RMGame::GamePhase>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMGame::GamePhase::Intro, "intro"},
                                  {RMGame::GamePhase::ReadyWardens, "readywardens"},
                                  {RMGame::GamePhase::Prelude, "prelude"},
                                  {RMGame::GamePhase::FirstLeader, "firstleader"},
                                  {RMGame::GamePhase::SecondLeader, "secondleader"},
                                  {RMGame::GamePhase::Game, "game"},
                                  {RMGame::GamePhase::TarvicLost, "tarviclost"}})
    {
    }
};

// The difficulty by name: "casual", "normal", "expert".
template <> class VX5BoundSerializer<RMGame::Difficulty> : public VX5BoundSerializerEnum<RMGame::Difficulty>
{
public:
    VX5BoundSerializer(RMGame::Difficulty* object, std::unique_ptr<VX5Serializer<RMGame::Difficulty>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMGame::Difficulty::Casual, "casual"},
                                  {RMGame::Difficulty::Normal, "normal"},
                                  {RMGame::Difficulty::Expert, "expert"}})
    {
    }
};

// The running game as the children of its element: the saved game's and the campaign file's
// "scenario" (RMGame::SaveState, RMGame::LoadState).
template <> class VX5BoundSerializer<RMGame> : public VX5BoundSerializerBase<RMGame>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().SaveState(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().LoadState(element); }
};
