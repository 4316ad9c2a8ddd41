// RMPressurePlateDynamic: a pressure plate carried by a brigade, found by its unit tag.
#pragma once

#include "game/world/RMPressurePlateStatic.h"

#include <string>

class RMBrigade;

/*
 A plate that a brigade carries, named by the brigade's tag. Initialize looks the brigade up by
 its tag when it has none yet; a brigade found records the plate among the ones it carries, and
 its step-on test runs once. A plate whose brigade does not exist yet stays without one until it
 is initialised again (the manager does that for every such plate once a saved game's brigades
 are there). Its origin, city and regions stay at their defaults: nothing moves the circle with
 the brigade.

 Saved form: the children "name", "unittag" and "radius" (6.0 by default); the brigade is not
 saved. The plate and its brigade forget each other when either goes.
*/
class RMPressurePlateDynamic : public RMPressurePlateStatic
{
public:
    static constexpr float DefaultRadius = 6.0f;

    explicit RMPressurePlateDynamic(const std::wstring& name = std::wstring(), const std::wstring& unitTag = std::wstring(),
                                    float radius = DefaultRadius, RMBrigade* brigade = nullptr);
    ~RMPressurePlateDynamic() override;

    void Initialize(RMGame& game) override;

    const std::wstring& GetUnitTag() const { return m_unitTag; }
    RMBrigade* GetBrigade() const { return m_brigade; }
    // The brigade is going: the plate is left without one.
    void ReleaseBrigade() { m_brigade = nullptr; }

    void SaveTo(VX5XMLTree& element) override;
    void LoadFrom(const VX5XMLTree& element) override;
    // The options "-unittag" (needed) and "-radius" (6.0 by default), then the name.
    void ReadParameters(SerializerKeyList& list) override;
    void AppendParameters(std::wstring& line) override;

private:
    std::wstring m_unitTag;
    RMBrigade* m_brigade;
};

template <> class VX5BoundSerializer<RMPressurePlateDynamic> : public VX5BoundSerializerBase<RMPressurePlateDynamic>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().SaveTo(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().LoadFrom(element); }
};
