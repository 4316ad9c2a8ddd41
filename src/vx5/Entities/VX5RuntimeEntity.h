// VX5RuntimeEntity: an entity that carries its own private type, for code that needs one entity of a
// kind without defining and registering a type for it.
#pragma once

class VX5App;
class VX5ConfigNode;

/*
 VX5RuntimeEntity<Entity, Type> is an Entity whose type is a Type of its own, built from the
 application and definition given (a null definition gives the type's defaults). The entity
 manager never sees the type: the entity owns it, it is counted as the one use the entity makes
 of it, and nothing else uses it.

 The type lives and dies with the entity. It is built before the Entity part and destroyed after
 it, because the Entity part returns its use to the type while it is destroyed. Main thread only.

 The page layout and the text input each draw one sprite quad of their own through
 VX5RuntimeEntity<VX5EntitySpriteMesh, VX5EntitySpriteMeshType>.
*/
namespace VX5RuntimeEntityDetail
{
// Holds the private type in a base that comes before the Entity part, so the type exists while
// the Entity part is built and still exists while it is destroyed.
template <class Type> class TypeHolder
{
protected:
    // The private type: a Type that only the runtime entity destroys.
    class TBaseAccessor : public Type
    {
    public:
        TBaseAccessor(VX5App* application, VX5ConfigNode* node) : Type(application, node) {}
        ~TBaseAccessor() override = default;
    };

    TypeHolder(VX5App* application, VX5ConfigNode* node) : m_accessor(application, node)
    {
        m_accessor.IncrementUseCount();
    }

    TBaseAccessor m_accessor;
};
} // namespace VX5RuntimeEntityDetail

template <class Entity, class Type>
class VX5RuntimeEntity : private VX5RuntimeEntityDetail::TypeHolder<Type>, public Entity
{
public:
    VX5RuntimeEntity(VX5App* application, VX5ConfigNode* node)
        : VX5RuntimeEntityDetail::TypeHolder<Type>(application, node), Entity(&this->m_accessor)
    {
    }
    VX5RuntimeEntity(const VX5RuntimeEntity&) = delete;
    VX5RuntimeEntity& operator=(const VX5RuntimeEntity&) = delete;
    ~VX5RuntimeEntity() override = default;

    // The private type.
    Type& GetRuntimeType() { return this->m_accessor; }
    const Type& GetRuntimeType() const { return this->m_accessor; }
};
