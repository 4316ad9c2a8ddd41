// VX5EntityCompoundMesh: one placed compound mesh: the parts its type lists, made through the entity
// manager, owned, placed, updated and drawn together.
#pragma once

#include "vx5/3d/VX5EntityMesh.h"

#include <memory>
#include <vector>

class VX5EntityCompoundMeshType;

/*
 Each submesh record with a spec makes one part (an entity of a "MESH" type) when the compound is
 made; a record without one is skipped, and a spec the entity manager cannot make raises out of
 the constructor, as does a type that contains itself ("Compound mesh contains itself: %s, %s."),
 whose parts would never end. Each part keeps its record's offset and knows the compound as its parent.

 Placing the compound (SetWorldMatrix or SetWorldMatrixAll) gives each part its offset followed
 by the compound's matrix, so the parts keep their places in the compound however often it moves,
 and a compound inside a compound places its own parts too. Think and Draw go to every part in
 order; numbered variables are written to every part and read from the first that knows them.
 Main thread only.
*/
class VX5EntityCompoundMesh : public VX5EntityMesh
{
public:
    // Makes the parts; raises what the entity manager raises for a spec it cannot make, and for
    // a type that contains itself.
    explicit VX5EntityCompoundMesh(VX5EntityCompoundMeshType* type);
    // Deletes the parts.
    ~VX5EntityCompoundMesh() override;

    // Writes to every part; answers false, as the entity base does.
    bool SetIntProperty(uint32_t propertyId, int32_t value) override;
    bool SetFloatProperty(uint32_t propertyId, float value) override;
    // The first part that knows the number answers; false when none does.
    bool GetIntProperty(uint32_t propertyId, int32_t& value) const override;
    bool GetFloatProperty(uint32_t propertyId, float& value) const override;
    void Think(float frameTime) override;
    using VX5EntityMesh::Draw;
    // Draws every part, ignoring their answers; false only without a display.
    bool Draw(VX5Shader* shader, int32_t pass) override;
    // Places the compound and its parts (see the class comment).
    void SetWorldMatrix(const VX5Matrix& matrix) override;
    virtual void SetWorldMatrixAll(const VX5Matrix& matrix);

    size_t GetPartCount() const { return m_parts.size(); }
    VX5EntityMesh* GetPart(size_t index) const { return m_parts.at(index).mesh.get(); }

private:
    struct Part
    {
        std::unique_ptr<VX5EntityMesh> mesh;
        VX5Matrix offset;
    };

    std::vector<Part> m_parts;
};
