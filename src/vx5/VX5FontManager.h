// VX5FontManager: the application's fonts, a member constructed with the application.
#pragma once

class VX5App;

// Holds the fonts that texts are laid out and drawn with; the derived application loads the
// font registry into it during its initialisation. It starts empty.
//
// Not here yet: the two registries (fonts and their faces) and LoadRegistry, which come with
// the GUI framework's text layout.
class VX5FontManager
{
public:
    explicit VX5FontManager(VX5App* owner) : m_owner(owner) {}
    VX5FontManager(const VX5FontManager&) = delete;
    VX5FontManager& operator=(const VX5FontManager&) = delete;

    VX5App* GetOwner() const { return m_owner; }

private:
    VX5App* m_owner;
};
