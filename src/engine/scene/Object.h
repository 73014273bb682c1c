#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace veil {

class Component;

/// Whether a search reaches inactive objects. A component's own enabled flag never matters.
enum class Include { ActiveOnly, Inactive };

/// A named place in the scene's tree, which carries components. Owned by the current world.
class Object : public Tracked {
public:
    std::string name;
    std::string tag;
    int layer = 0;  ///< 0..31, for casts and cameras.

    /// A new, active object at its parent's origin, or at the scene's root.
    static Object& Create(std::string name, Object* parent = nullptr);
    ~Object() override;

    /// A copy of this and its descendants, with the components that know how to copy themselves.
    Object& Clone(Object* parent = nullptr) const;
    /// Destroys this and its descendants at the end of the frame.
    void Destroy();
    /// The same at once. Handles empty now; the memory lasts until the end of the frame.
    void DestroyNow();
    /// Moves this to the root, where it outlives scene loads.
    void KeepAcrossScenes();
    bool KeptAcrossScenes() const { return _kept; }

    /// Its own flag and all its parents' are set.
    bool Active() const { return _active; }
    bool ActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);

    // The tree.

    Object* Parent() const { return _parent; }
    /// In order. Take a copy to walk it while adding, moving or destroying children.
    const std::vector<Object*>& Children() const { return _children; }
    /// Keeps the local pose.
    void SetParent(Object* parent);
    void SetParentKeepingWorldPose(Object* parent);
    void MoveToFirstSibling();
    void MoveToLastSibling();
    /// True for `ancestor` itself too; false for null.
    bool IsUnder(const Object* ancestor) const;
    /// The names from the root down to this, joined by slashes.
    std::string Path() const;

    /// A direct child, or a descendant by a path such as "Bg/Pro/Fill"; inactive ones included.
    Object* Child(std::string_view path) const;
    /// The first of that name among this and its descendants, inactive ones included.
    Object* FindUnder(std::string_view wanted);
    /// Depth first, this one first, until `test` accepts an object.
    template <class Test>
    Object* FindIf(Include include, const Test& test) {
        if (include == Include::ActiveOnly && !_active) return nullptr;
        if (test(*this)) return this;
        for (std::size_t i = 0; i < _children.size(); ++i) {
            if (Object* found = _children[i]->FindIf(include, test)) return found;
        }
        return nullptr;
    }
    template <class Visit>
    void ForEach(Include include, const Visit& visit) {
        FindIf(include, [&](Object& object) { return visit(object), false; });
    }

    // Components.

    /// On an active object, outside the building of a scene, its creation step runs in this call.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }
    /// Appends every component of the type on this object.
    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }
    /// On this or its descendants, depth first.
    template <class T>
    T* GetInChildren(Include include = Include::ActiveOnly) {
        T* found = nullptr;
        FindIf(include, [&](Object& object) { return (found = object.Get<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> AllInChildren(Include include = Include::ActiveOnly) {
        std::vector<T*> found;
        ForEach(include, [&](Object& object) { object.Collect(found); });
        return found;
    }
    /// On this or the nearest parent that has one.
    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !_parent ? own : _parent->GetInParents<T>();
    }

    // The pose in the parent's space.

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalPose(const Vec3& position, const Quat& rotation);

    // The pose in the world.

    const Mat4& WorldMatrix() const {
        if (_stale) UpdateWorldPose();
        return _worldMatrix;
    }
    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const { return WorldMatrix(), _worldRotation; }
    /// The product of the local scales; exact unless an unevenly scaled parent holds a turned
    /// child.
    Vec3 WorldScale() const { return WorldMatrix(), _worldScale; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Vec3& position, const Quat& rotation);
    /// Turns about an axis given in world space.
    void Rotate(const Vec3& axis, float degrees);
    Vec3 ToWorld(const Vec3& localPoint) const { return TransformPoint(WorldMatrix(), localPoint); }
    Vec3 ToLocal(const Vec3& worldPoint) const;
    /// Changes whenever the world matrix does.
    std::uint32_t PoseVersion() const { return WorldMatrix(), _poseVersion; }

private:
    friend class Component;

    Object();
    void Attach(std::unique_ptr<Component> component);
    void Release(Component& component);
    std::vector<Object*>& Siblings() const;
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);
    void MarkStale();
    void UpdateWorldPose() const;

    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _active = true;
    bool _kept = false;
    bool _dying = false;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};

    mutable bool _stale = true;  ///< When set, it is set in all descendants too.
    mutable std::uint32_t _poseVersion = 0;
    mutable Mat4 _worldMatrix;
    mutable Quat _worldRotation;
    mutable Vec3 _worldScale;
};

}  // namespace veil
