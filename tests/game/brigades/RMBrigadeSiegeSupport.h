// RMBrigadeSiegeSupport: a holding whose wall and garrison values the test sets, a turret that counts its shots and a formation of a set width, for the tests of sieges and recruitment.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A turret that fires whenever it is asked, counting its shots.
class RMCountingTurret : public RMEntityTurret
{
public:
    explicit RMCountingTurret(RMApp& application)
        : RMWorldObject(&application), RMEntityTurret(RMCountedSampleTurretType(application))
    {
    }
    bool Fire() override
    {
        ++shots;
        return true;
    }
    uint32_t shots = 0;
};

// A holding of a kind (a city, a fort) with the wall strength, base wall value and garrison
// capacity the test gives it, the garrison that its recount stores, its captures recorded, and a
// combat timer: it was in combat lastCombat days ago.
class RMTestSiegeHolding : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    struct CaptureCall
    {
        int32_t faction;
        uint32_t mode;
    };

    RMTestSiegeHolding(RMApp* application, uint32_t kind)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application), m_kind(kind)
    {
    }

    bool IsKindOf(uint32_t kind) const override { return kind == m_kind || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return m_kind; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = VX5Vector(); }
    bool IsWithinRange(float t) const override { return t > lastCombat; }
    float GetCityRateA() const override { return wallStrength; }
    float GetCityRateB() const override { return baseWalls; }
    uint32_t GetCityValueA() const override { return garrisonCapacity; }
    uint32_t GetCityValueB() const override { return garrison; }
    void SetCityValueB(uint32_t value) override { garrison = value; }
    RMEntityTurret* GetTurret() const override { return turret; }
    void Capture(Link&, int32_t captor, uint32_t mode) override { captures.push_back({captor, mode}); }

    float wallStrength = 0.0f;
    float baseWalls = 0.0f;
    uint32_t garrisonCapacity = 0;
    uint32_t garrison = 0;
    float lastCombat = 100.0f;
    RMEntityTurret* turret = nullptr;
    std::vector<CaptureCall> captures;

private:
    uint32_t m_kind;
};

// A formation of the width it is given, squeezed to any width down to its least; its maximum
// width is the test's. Its type is counted as used while it lives.
class RMStripFormation : public RMEntityFormation
{
public:
    RMStripFormation(RMEntityFormationType* type, float stripWidth, float maxWidth, float leastWidth = 0.0f)
        : RMEntityFormation(CountedUse(type)), m_max(maxWidth), m_least(leastWidth)
    {
        width = stripWidth;
        length = 1.0f;
    }
    float GetMaxWidth() const override { return m_max; }
    float GetMinWidth() const override { return m_least; }
    float GetHalfWidth() const override { return width / 2.0f; }
    void Resize(float target, uint32_t) override
    {
        if (target > 0.0f)
            width = std::max(target, m_least);
        targetWidth = target;
    }

private:
    static RMEntityFormationType* CountedUse(RMEntityFormationType* type)
    {
        type->IncrementUseCount();
        return type;
    }
    float m_max;
    float m_least;
};
