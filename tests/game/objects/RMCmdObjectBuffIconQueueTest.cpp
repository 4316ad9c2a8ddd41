// Tests of the buff icons an object queues in the world scene for the frame: which buffs show in which view, their slots centred over the object, the height and spacing by view and kind, nothing while the player does not see the object, and the buffs of a listed object found again when they are drawn.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A scene made by code, whose strategy-map blend the tests set.
class IconScene : public RMEntityWorldScene
{
public:
    explicit IconScene(VX5App* application) : RMEntityWorldScene(application) {}
};

// A holder that answers as a city, a fort or neither.
class KindedHolder : public HoldingObject
{
public:
    explicit KindedHolder(RMApp* application) : RMWorldObject(application), HoldingObject(application) {}
    bool IsKindOf(uint32_t value) const override { return value == kind || RMCmdObject::IsKindOf(value); }
    uint32_t kind = KindCmdObject;
};

// Kinds of the buff table: routing 1 (world view only), moralebuff 10 (both views), healingbuff 11
// (map view only), forest 29 (both views).
constexpr uint32_t Routing = 1;
constexpr uint32_t Morale = 10;
constexpr uint32_t Healing = 11;
constexpr uint32_t Forest = 29;

class RMCmdObjectBuffIconQueue : public RMCmdObjectHoldingFixture
{
protected:
    RMCmdObjectBuffIconQueue()
    {
        m_types.push_back(TypeOf("routing", "<show3d>1</show3d><showmini>0</showmini>"));
        m_types.push_back(TypeOf("moralebuff", "<show3d>1</show3d><showmini>1</showmini>"));
        m_types.push_back(TypeOf("healingbuff", "<show3d>0</show3d><showmini>1</showmini>"));
        m_types.push_back(TypeOf("forest", "<show3d>1</show3d><showmini>1</showmini>"));
        m_scene = std::make_unique<IconScene>(App());
        m_object = std::make_unique<KindedHolder>(App());
        m_object->SetPosition(VX5Vector(10.0f, 20.0f));
        m_object->fogHidden = 0;
        m_object->discovered = 1;
    }
    ~RMCmdObjectBuffIconQueue() override
    {
        // The buffs go before their types do.
        for (auto& [kind, buff] : m_object->buffs)
            delete buff;
        m_object->buffs.clear();
        m_object.reset();
        m_scene.reset();
        RMCmdObject::SetRefreshMask(0);
    }

    std::unique_ptr<RMEntityBuffType> TypeOf(const std::string& kind, const std::string& keys) const
    {
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>" + kind + "</type>" + keys);
        return std::make_unique<RMEntityBuffType>(App(), node.get());
    }

    std::vector<std::unique_ptr<RMEntityBuffType>> m_types;
    std::unique_ptr<IconScene> m_scene;
    std::unique_ptr<KindedHolder> m_object;
};

struct QueueCase
{
    const char* what;
    float blend;
    std::vector<uint32_t> attached;
    // The kinds queued, in order, with their slots.
    std::vector<uint32_t> queued;
    std::vector<float> slots;
};

class RMCmdObjectBuffIconSlots : public RMCmdObjectBuffIconQueue, public testing::WithParamInterface<QueueCase>
{
};

TEST_P(RMCmdObjectBuffIconSlots, ShouldQueueTheBuffsOfTheViewInTypeOrderCentredOverTheObject)
{
    const QueueCase& c = GetParam();
    for (uint32_t kind : c.attached)
        m_object->AddBuff(kind, 1.0f);
    m_scene->SetStrategyMapBlend(c.blend);
    m_object->QueueBuffIcons(*m_scene);
    const auto& icons = m_scene->GetBuffIcons();
    ASSERT_EQ(c.queued.size(), icons.size()) << c.what;
    for (size_t i = 0; i < icons.size(); ++i)
    {
        EXPECT_EQ(m_object->buffs.at(c.queued[i]), icons[i].buff) << c.what << ", icon " << i;
        EXPECT_FLOAT_EQ(c.slots[i], icons[i].slot) << c.what << ", icon " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMCmdObjectBuffIconSlots,
    testing::Values(QueueCase{"three of the world view", 0.0f, {Forest, Routing, Morale, Healing},
                              {Routing, Morale, Forest}, {-1.0f, 0.0f, 1.0f}},
                    QueueCase{"a blend of one half is still the world view", 0.5f, {Forest, Routing, Morale, Healing},
                              {Routing, Morale, Forest}, {-1.0f, 0.0f, 1.0f}},
                    QueueCase{"three of the map view", 0.51f, {Forest, Routing, Morale, Healing},
                              {Morale, Healing, Forest}, {-1.0f, 0.0f, 1.0f}},
                    QueueCase{"two", 0.0f, {Morale, Forest}, {Morale, Forest}, {-0.5f, 0.5f}},
                    QueueCase{"one alone stands in the middle", 1.0f, {Healing}, {Healing}, {0.0f}},
                    QueueCase{"none of the view", 1.0f, {Routing}, {}, {}},
                    QueueCase{"no buffs", 0.0f, {}, {}, {}}));

struct PlaceCase
{
    const char* what;
    float blend;
    uint32_t kind;
    uint32_t contents;
    // The height over the ground beyond the selection radius (map view) or in all (world view).
    float lift;
    bool overSelectionRadius;
    float spacing;
};

class RMCmdObjectBuffIconPlaces : public RMCmdObjectBuffIconQueue, public testing::WithParamInterface<PlaceCase>
{
};

TEST_P(RMCmdObjectBuffIconPlaces, ShouldStandTheIconsOverTheObjectByViewAndKind)
{
    const PlaceCase& c = GetParam();
    m_object->kind = c.kind;
    m_object->contentCounts[0] = c.contents;
    m_object->AddBuff(Morale, 1.0f);
    m_scene->SetStrategyMapBlend(c.blend);
    m_object->QueueBuffIcons(*m_scene);
    ASSERT_EQ(1u, m_scene->GetBuffIcons().size()) << c.what;
    const RMEntityWorldScene::BuffIconRequest& icon = m_scene->GetBuffIcons()[0];
    const float height = c.lift + (c.overSelectionRadius ? m_object->GetSelectionRadius() : 0.0f);
    // The game has no terrain: the ground stands at 0. The map point (10, 20) is world (20, 10).
    EXPECT_FLOAT_EQ(20.0f, icon.position.x) << c.what;
    EXPECT_NEAR(height, icon.position.y, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(10.0f, icon.position.z) << c.what;
    EXPECT_FLOAT_EQ(c.spacing, icon.spacing) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMCmdObjectBuffIconPlaces,
    testing::Values(PlaceCase{"a plain object in the world view", 0.0f, RMWorldObject::KindCmdObject, 0, 1.2f, false, 1.0f},
                    PlaceCase{"a city in the world view", 0.0f, RMWorldObject::KindCity, 0, 2.0f, false, 2.0f},
                    PlaceCase{"a fort in the world view", 0.25f, RMWorldObject::KindFort, 0, 2.0f, false, 2.0f},
                    PlaceCase{"a city in the map view", 0.75f, RMWorldObject::KindCity, 0, 2.0f, true, 1.0f},
                    // Two contents load it by 0.6 x 2 - 0.288.
                    PlaceCase{"a loaded object in the map view", 1.0f, RMWorldObject::KindCmdObject, 2, 2.912f, true,
                              1.0f}));

TEST_F(RMCmdObjectBuffIconQueue, ShouldQueueNothingWhileThePlayerDoesNotSeeTheObject)
{
    m_object->AddBuff(Morale, 1.0f);
    m_object->fogHidden = 1;
    m_object->QueueBuffIcons(*m_scene);
    EXPECT_TRUE(m_scene->GetBuffIcons().empty()) << "fog-hidden";
    m_object->fogHidden = 0;
    m_object->discovered = 0;
    m_object->QueueBuffIcons(*m_scene);
    EXPECT_TRUE(m_scene->GetBuffIcons().empty()) << "not discovered";
    m_object->discovered = 1;
    m_object->QueueBuffIcons(*m_scene);
    EXPECT_EQ(1u, m_scene->GetBuffIcons().size());
}

TEST_F(RMCmdObjectBuffIconQueue, ShouldQueueAFadingBuffSoThatItsIconFadesAndAddAfterTheIconsAlreadyQueued)
{
    m_object->AddBuff(Morale, 1.0f);
    m_object->AddBuff(Forest, 1.0f);
    m_object->RemoveBuff(Forest);
    m_object->QueueBuffIcons(*m_scene);
    m_object->QueueBuffIcons(*m_scene);
    const auto& icons = m_scene->GetBuffIcons();
    ASSERT_EQ(4u, icons.size());
    EXPECT_EQ(m_object->buffs.at(Forest), icons[1].buff);
    EXPECT_EQ(RMEntityBuff::FadingOut, icons[1].buff->GetState());
    EXPECT_FLOAT_EQ(-0.5f, icons[2].slot) << "a second object's icons follow the first's";
    m_scene->ClearBuffIcons();
    EXPECT_TRUE(m_scene->GetBuffIcons().empty());
}
} // namespace

TEST_F(RMCmdObjectBuffIconQueue, ShouldFindAListedObjectsBuffsAgainWhenDrawnAndNoneThatWentDuringTheFrame)
{
    RMBrigade& brigade = Free(*fighterType);
    brigade.fogHidden = 0;
    brigade.discovered = 1;
    brigade.AddBuff(Morale, 1.0f);
    brigade.AddBuff(Forest, 1.0f);
    brigade.QueueBuffIcons(*m_scene);
    const auto& icons = m_scene->GetBuffIcons();
    ASSERT_EQ(2u, icons.size());
    ASSERT_TRUE(icons[0].ofObject);
    EXPECT_EQ(brigade.buffs.at(Morale), RMEntityWorldScene::CurrentBuffOf(icons[0]));

    // A buff the brigade drops later in the update (a rout drops its status buffs) is not drawn.
    delete brigade.buffs.at(Morale);
    brigade.buffs.erase(Morale);
    EXPECT_EQ(nullptr, RMEntityWorldScene::CurrentBuffOf(icons[0]));
    EXPECT_EQ(brigade.buffs.at(Forest), RMEntityWorldScene::CurrentBuffOf(icons[1]));

    // Nor are the buffs of a brigade that went.
    m_brigades.clear();
    EXPECT_EQ(nullptr, RMEntityWorldScene::CurrentBuffOf(icons[1]));
}
