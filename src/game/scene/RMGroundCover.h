// RMGroundCover: the reader of the ground-cover definitions: a "gcpatch" element into its type and each "clump" into an object.
#pragma once

#include <memory>

class RMGroundCoverObject;
class RMGroundCoverType;
class VX5ConfigNode;

/*
 Reads "groundcover.xnt"'s elements (as XML text or in the brace form). Single-valued keys are
 looked up from the first child of their element, so their order does not matter and only the
 first counts; "clump" and "obj" are taken in document order. A value list shorter than its key
 leaves the rest at their defaults. Failures raise VX5Exception from this reader's source:
 "Unrecognized groundcover shader style (%s) in %s." (the lower-cased style and the type's name)
 and "Ground cover object name must not be empty.".
*/
class RMGroundCover
{
public:
    explicit RMGroundCover(RMGroundCoverType& type) : m_type(type) {}

    // The type's name and colour (attributes "name" and "clr"; opaque black for none or a bad
    // text), "texclr", "texbump", "castshadows", "shaderstyle" ("basic" 0, "trees" 1, "crops" 2,
    // without case), every "clump" (widening the type's fade bounds) and "numpatches" (up to four
    // variant counts).
    void LoadType(VX5ConfigNode& element);
    // A clump: "pos", "radius", "spacing", "jitter", "seed", "uvoffset", "uvscale", "faderange",
    // every "obj" ("%s %f %f %f %b %b": mesh name, weight, smallest and largest scale, the two
    // colour flags), its weights normalised and its spacing raised to the least.
    static std::unique_ptr<RMGroundCoverObject> LoadObject(VX5ConfigNode& element);

private:
    RMGroundCoverType& m_type;
};
