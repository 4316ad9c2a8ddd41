// MeshTestApplication: a shader test application with the shared vertex pools that meshes take their
// chunks from, and helpers for definitions and shader files.
#pragma once

#include "support/ShaderTestApplication.h"

#include <memory>
#include <string>

class VX5ConfigNode;
class VX5Shader;

/*
 Definitions read numeric expressions, so the application has an expression manager. Init does what ShaderTestApplication does, then makes a vertex pool of bytes, one of
 position + texture-coordinate vertices and an index pool, as the game makes them.
*/
class MeshTestApplication : public ShaderTestApplication
{
public:
    // With sampleShaders the sample game's shader archive is mounted after the folder.
    explicit MeshTestApplication(bool sampleShaders = false);

    uint32_t Init() override;

    // A definition node whose children are the elements of the XML text.
    std::unique_ptr<VX5ConfigNode> Definition(const std::string& xml);
    // Writes "<shader>body</shader>" as resources/shaders/<name> and loads it.
    VX5Shader* Shader(const std::string& name, const std::string& body);
};
