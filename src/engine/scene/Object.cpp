/*
 * Keeps the tree of objects: creation, copying, destruction, activation and moves between parents.
 * Each object caches whether it and all its parents are active; a change spreads down the tree
 * first, and only then are the affected components refreshed in execution order. Parent links and
 * sibling lists must change together, with root objects listed in the world's lifecycle.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

namespace veil {

namespace {
Lifecycle& TheLifecycle() { return World::Current().GetLifecycle(); }
}  // namespace

Object::Object() = default;
Object::~Object() = default;

Object& Object::Create(std::string name, Object* parent) {
    Object& object = TheLifecycle().Adopt(std::unique_ptr<Object>(new Object));
    object.name = std::move(name);
    object._parent = parent;
    object._active = !parent || parent->_active;
    object.Siblings().push_back(&object);
    return object;
}

Object& Object::Clone(Object* parent) const {
    Object& copy = Create(name, parent);
    // Children are cloned by nested calls, so no creation step runs until the whole copy stands
    // with its components.
    TheLifecycle().BuildWhole([&] {
        copy.tag = tag;
        copy.layer = layer;
        copy.SetLocalPose(_localPosition, _localRotation);
        copy.SetLocalScale(_localScale);
        copy.SetActive(_activeSelf);
        for (const auto& component : _components) component->CopyTo(copy);
        for (const Object* child : _children) child->Clone(&copy);
    });
    return copy;
}

void Object::Destroy() {
    TheLifecycle().AtEndOfFrame(Guard(this, [this] { DestroyNow(); }));
}

void Object::DestroyNow() {
    if (std::exchange(_dying, true)) return;
    // Components go first and one by one, so that each still finds its object whole.
    std::vector<Component*> components;
    // A copy of the list, because each DestroyNow takes its component out of _components. The
    // children are copied below for the same reason.
    Collect(components);
    for (Component* component : components) component->DestroyNow();
    for (Object* child : std::vector(_children)) child->DestroyNow();
    // Must come before _parent is cleared, since Siblings picks the list by it.
    std::erase(Siblings(), this);
    _parent = nullptr;
    _active = false;
    Expire();
    TheLifecycle().Bury(*this);
}

void Object::KeepAcrossScenes() {
    SetParentKeepingWorldPose(nullptr);
    _kept = true;
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Refresh reads the owner's active state, so the owner is set first.
    component->_owner = this;
    _components.emplace_back(std::move(component))->Refresh();
}

void Object::Release(Component& component) {
    const auto held = std::ranges::find(_components, &component, &std::unique_ptr<Component>::get);
    // The lifecycle takes over the memory before the emptied slot is erased, so the component
    // outlives its removal here.
    TheLifecycle().Bury(std::move(*held));
    _components.erase(held);
}

void Object::SetActive(bool active) {
    _activeSelf = active;
    RefreshActive();
}

void Object::RefreshActive() {
    std::vector<Component*> affected;
    SpreadActive(affected);
    // By now the flags of the whole subtree are set, so no component step sees it half switched.
    Lifecycle::SortByExecutionOrder(affected);
    for (Component* component : affected) component->Refresh();
}

void Object::SpreadActive(std::vector<Component*>& affected) {
    const bool active = _activeSelf && Alive() && (!_parent || _parent->_active);
    // Descendants depend on this object only through _active, so an unchanged value ends the walk
    // here.
    if (active == std::exchange(_active, active)) return;
    Collect(affected);
    for (Object* child : _children) child->SpreadActive(affected);
}

std::vector<Object*>& Object::Siblings() const {
    return _parent ? _parent->_children : TheLifecycle().Roots();
}

void Object::SetParent(Object* parent) {
    // Refuses a parent that is this object or lies beneath it, which would close the tree into a
    // loop.
    if (parent == _parent || (parent && parent->IsUnder(this))) return;
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    MarkStale();
    RefreshActive();
}

void Object::SetParentKeepingWorldPose(Object* parent) {
    // The world pose is read before the move, as it follows the new parent afterwards.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    SetParent(parent);
    // A world scale of 2 under a parent whose world scale is 4 becomes a local scale of 0.5.
    SetLocalScale(_parent ? scale / _parent->WorldScale() : scale);
    SetPose(position, rotation);
}

void Object::MoveToFirstSibling() {
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

void Object::MoveToLastSibling() {
    std::erase(Siblings(), this);
    Siblings().push_back(this);
}

bool Object::IsUnder(const Object* ancestor) const {
    return this == ancestor || (_parent && _parent->IsUnder(ancestor));
}

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + name : name; }

Object* Object::Child(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Object* child : _children) {
        if (child->name != path.substr(0, slash)) continue;
        // For "Bg/Pro/Fill" the child "Bg" is asked for "Pro/Fill". The first child with a
        // matching name decides: if the rest is not found under it, later siblings of the same
        // name are not tried.
        return slash == std::string_view::npos ? child : child->Child(path.substr(slash + 1));
    }
    return nullptr;
}

Object* Object::FindUnder(std::string_view wanted) {
    return FindIf(Include::Inactive, [&](const Object& object) { return object.name == wanted; });
}

}  // namespace veil
