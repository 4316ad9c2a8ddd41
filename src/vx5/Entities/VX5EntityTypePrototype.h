// VX5EntityTypePrototype: the factory that builds the types of one entity class.
#pragma once

class VX5App;
class VX5ConfigNode;
class VX5EntityBaseType;

// The entity manager keeps one prototype per class keyword and asks it for a new type whenever a
// definition of that class is read. Prototypes are process-wide objects that live until the
// program exits; they hold and own nothing.
class VX5EntityTypePrototype
{
public:
    VX5EntityTypePrototype() = default;
    VX5EntityTypePrototype(const VX5EntityTypePrototype&) = delete;
    VX5EntityTypePrototype& operator=(const VX5EntityTypePrototype&) = delete;
    virtual ~VX5EntityTypePrototype() = default;

    // A new type of the prototype's class, built from the definition node (or from nothing when
    // the node is null) and owned by the caller; null when it cannot be made. Whatever the type's
    // constructor throws passes through.
    virtual VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) = 0;
};
