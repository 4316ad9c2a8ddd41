// VX5EntityGUISceneType: the scene type: its element definitions, closing buttons and input flags.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"
#include "vx5/types/VX5Vector.h"

#include <memory>
#include <string>
#include <vector>

/*
 * A window type that also lists the scene's elements. Keys besides the window's, in this order:
 * "usemouse", "usekeys" (input flags 1 and 2, kept for subclasses), "cursorent", "cursoroffset"
 * (kept for subclasses), "okbutton", "cancelbutton", "yesbutton", "nobutton" (names of child
 * buttons that close the scene), "tangible" (false: the hit test looks through the scene) and
 * the repeated "guielement": used only with an "ent" child (class and type); "pos" gives four
 * expressions x y w h, and the single "x", "y", "w", "h" fill what it left unset (w and h 1.0
 * when still missing, x and y 0); "name"; "depth". Records are kept in descending depth, equal
 * depths in definition order. Class id "SCNE", then the window's.
 */
class VX5EntityGUISceneType : public VX5EntityGUIWindowType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SCNE");
    static constexpr uint32_t UseMouse = 1;
    static constexpr uint32_t UseKeys = 2;

    struct ElementRecord
    {
        VX5EntitySpec spec;
        std::unique_ptr<VX5ExpressionNode> x;
        std::unique_ptr<VX5ExpressionNode> y;
        std::unique_ptr<VX5ExpressionNode> width;
        std::unique_ptr<VX5ExpressionNode> height;
        float depth = 0.0f;
        std::string name;
    };

    VX5EntityGUISceneType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityGUISceneType() override;

    // A new VX5EntityGUIScene of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // The first record of exactly that name, or null.
    const ElementRecord* FindElementDefinition(const std::string& name) const;
    const std::vector<std::unique_ptr<ElementRecord>>& GetElements() const { return m_elements; }
    uint32_t GetInputFlags() const { return m_inputFlags; }
    const VX5EntitySpec& GetCursorEntity() const { return m_cursorEntity; }
    const VX5Vector& GetCursorOffset() const { return m_cursorOffset; }
    const std::string& GetOKButton() const { return m_okButton; }
    const std::string& GetCancelButton() const { return m_cancelButton; }
    const std::string& GetYesButton() const { return m_yesButton; }
    const std::string& GetNoButton() const { return m_noButton; }
    bool IsTangible() const { return m_tangible; }

    // The type of scenes made by code, without a definition; made on first use, kept until the
    // program ends.
    static VX5EntityGUISceneType& Plain();

private:
    void ReadElement(VX5ConfigNode& element);

    std::vector<std::unique_ptr<ElementRecord>> m_elements;
    uint32_t m_inputFlags = 0;
    VX5EntitySpec m_cursorEntity;
    VX5Vector m_cursorOffset;
    std::string m_okButton;
    std::string m_cancelButton;
    std::string m_yesButton;
    std::string m_noButton;
    bool m_tangible = true;
};
