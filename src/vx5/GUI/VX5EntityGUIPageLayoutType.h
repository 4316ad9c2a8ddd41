// VX5EntityGUIPageLayoutType: the page layout type: its class id "GPLO" and the definition keys of its pages.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/VX5FontDesc.h"

#include <array>
#include <memory>
#include <string>

class VX5ExpressionNode;

/*
 The keys a page layout reads from its definition, each optional: "string" (the language string
 shown first), "font" (the default style), "emsize" (the em height as a fraction of the screen
 height), "wrap", "scale" (the scroll bars' thickness), "vertbar" and "horzbar" (the scroll bars
 to create) with their modes "vertbarmode" and "horzbarmode" ("normal", "alwayson",
 "alwaysoff"), "vertbarleft", "padding" (four expressions in ems: left, top, bottom, right),
 "scroll" and "firstlinecorrect". The old key "text" is refused, as is an unknown bar mode.
*/
class VX5EntityGUIPageLayoutType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GPLO");

    // When a scroll bar shows.
    enum BarMode : uint32_t
    {
        Normal = 0,   // when the text overflows in its direction
        AlwaysOn = 1, // always
        AlwaysOff = 2 // never
    };

    VX5EntityGUIPageLayoutType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityGUIPageLayoutType() override;

    // A new VX5EntityGUIPageLayout of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    const std::string& GetStringName() const { return m_stringName; }
    const VX5FontDesc& GetFont() const { return m_font; }
    // The em size expression, or null (counts 0).
    const VX5ExpressionNode* GetEmSize() const { return m_emSize.get(); }
    // The four padding expressions (left, top, bottom, right); null ones count 0.
    const std::array<std::unique_ptr<VX5ExpressionNode>, 4>& GetPadding() const { return m_padding; }
    bool GetWrap() const { return m_wrap; }
    float GetScale() const { return m_scale; }
    const VX5EntitySpec& GetVertBar() const { return m_vertBar; }
    const VX5EntitySpec& GetHorzBar() const { return m_horzBar; }
    BarMode GetVertBarMode() const { return m_vertBarMode; }
    BarMode GetHorzBarMode() const { return m_horzBarMode; }
    bool GetVertBarLeft() const { return m_vertBarLeft; }
    bool GetScroll() const { return m_scroll; }
    bool GetFirstLineCorrect() const { return m_firstLineCorrect; }

    // For a type built in code (the text input's own): what the keys would have set.
    void SetFont(const VX5FontDesc& font) { m_font = font; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    void SetEmSize(std::unique_ptr<VX5ExpressionNode> emSize);
    void SetFirstLineCorrect(bool correct) { m_firstLineCorrect = correct; }
    void SetPadding(std::array<std::unique_ptr<VX5ExpressionNode>, 4> padding);

private:
    void ReadKeys(VX5ConfigNode& node);
    static BarMode ReadBarMode(VX5ConfigNode& node, const char* key);

    std::string m_stringName;
    VX5FontDesc m_font;
    std::unique_ptr<VX5ExpressionNode> m_emSize;
    std::array<std::unique_ptr<VX5ExpressionNode>, 4> m_padding;
    bool m_wrap = true;
    float m_scale = 1.0f;
    VX5EntitySpec m_vertBar;
    VX5EntitySpec m_horzBar;
    BarMode m_vertBarMode = Normal;
    BarMode m_horzBarMode = Normal;
    bool m_vertBarLeft = false;
    bool m_scroll = true;
    bool m_firstLineCorrect = false;
};
