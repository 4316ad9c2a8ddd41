// VX5EntityGUIWindowType: the window type: layout expressions, flags, keyframes and scheduled scripts.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/types/VX5ExpressionPair.h"

#include <memory>
#include <string>
#include <vector>

class VX5ExpressionNode;

/*
 * Read once from a window definition; every window made from it shares it. Its keys, read in
 * this order: "name", "size" (two expressions, default "parent.width" "parent.height"), "pos"
 * (two, default "0" "0"), "disabled", "bottommost", "autoDestruct", "autoPlay" (true: play mode
 * Playing, false: Stopped, absent: Inherit), "loop", and the repeated blocks "keyframeAlpha",
 * "keyframePos", "keyframeSize" (children "time" and "val") and "scheduledScript" (attribute
 * "time", the script as the node's own text). Expressions are compiled through the application's
 * expression manager when the type is built and owned by the type; an absent one counts as
 * missing (sizes 1, positions 0, times 0). A type built without a definition is 1 x 1 at (0, 0).
 *
 * Its class id is "WIND"; derived types answer their own first.
 */
class VX5EntityGUIWindowType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("WIND");

    enum class PlayMode : int32_t
    {
        Inherit = 0,
        Playing = 1,
        Stopped = 2,
    };

    struct ScalarKey
    {
        std::unique_ptr<VX5ExpressionNode> time;
        std::unique_ptr<VX5ExpressionNode> value;
    };
    struct VectorKey
    {
        std::unique_ptr<VX5ExpressionNode> time;
        VX5ExpressionPair value;
    };
    struct ScheduledScript
    {
        std::unique_ptr<VX5ExpressionNode> time;
        std::wstring script;
    };

    VX5EntityGUIWindowType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityGUIWindowType() override;

    // A new VX5EntityGUIWindow of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    const VX5ExpressionPair& GetSizeExpressions() const { return m_size; }
    const VX5ExpressionPair& GetPositionExpressions() const { return m_position; }
    bool IsDisabled() const { return m_disabled; }
    bool IsAutoDestruct() const { return m_autoDestruct; }
    bool IsBottommost() const { return m_bottommost; }
    PlayMode GetPlayMode() const { return m_playMode; }
    const std::string& GetName() const { return m_name; }
    bool IsLooping() const { return m_loop; }
    const std::vector<ScalarKey>& GetAlphaKeys() const { return m_alphaKeys; }
    const std::vector<VectorKey>& GetPositionKeys() const { return m_positionKeys; }
    const std::vector<VectorKey>& GetSizeKeys() const { return m_sizeKeys; }
    const std::vector<ScheduledScript>& GetScheduledScripts() const { return m_scripts; }

protected:
    // Compiles a postfix expression with the application's expression manager; null without one.
    VX5ExpressionNode* Compile(const std::string& text) const;

private:
    void ReadDefinition(VX5ConfigNode& node);
    void ReadScalarKeys(VX5ConfigNode& node, const char* key, std::vector<ScalarKey>& keys);
    void ReadVectorKeys(VX5ConfigNode& node, const char* key, std::vector<VectorKey>& keys);
    void ReadScheduledScripts(VX5ConfigNode& node);

    VX5ExpressionPair m_size;
    VX5ExpressionPair m_position;
    bool m_disabled = false;
    bool m_autoDestruct = false;
    bool m_bottommost = false;
    PlayMode m_playMode = PlayMode::Inherit;
    std::string m_name;
    bool m_loop = false;
    std::vector<ScalarKey> m_alphaKeys;
    std::vector<VectorKey> m_positionKeys;
    std::vector<VectorKey> m_sizeKeys;
    std::vector<ScheduledScript> m_scripts;
};
