// RMMissileTestSupport: the unit fixture on flat ground with a missile type "javelin" known to the entity manager, for the tests of missiles and throws.
#pragma once

#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMUnitActionTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <string>
#include <vector>

// Ground height 0 everywhere on the 3 x 3 patches; "missile"/"javelin" is defined.
class RMMissileFixture : public RMUnitActionFixture
{
protected:
    RMMissileFixture()
    {
        m_type.SetHeights(std::vector<int32_t>(Samples * Samples, 0), Samples, Samples);
        DefineMissileType("javelin");
    }
    // The missiles go before the types they were made of.
    ~RMMissileFixture() override { Game().GetMissiles().clear(); }

    void DefineMissileType(const std::string& name) const
    {
        const std::string xml = "<entity><class>missile</class><type>" + name + "</type></entity>";
        VX5ConfigNode root(App(), "", 0);
        root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
        root.Rewind();
        while (root.NextChild("entity"))
            App()->GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false);
    }

    // A new missile of "javelin", in the game's missile list.
    RMEntityMissile& Missile()
    {
        VX5EntityBase* entity = App()->GetEntityManager()->AddEntityFromSpec(
            VX5EntitySpec{.className = "missile", .typeName = "javelin"}, VX5FourCC("MISL"));
        auto* missile = dynamic_cast<RMEntityMissile*>(entity);
        missile->listLink = Game().AddMissile(missile);
        return *missile;
    }
};
