#pragma once

// Position, rotation about the z axis (degrees, counter-clockwise positive) and scale of a scene
// object, relative to its parent; world values are derived on request (hierarchies are shallow).

#include <vector>

#include "platform/math/Vec.h"

namespace pellora {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    // World rotation in degrees: the sum of the rotations up the chain.
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // Unit vectors of the object's own axes in world space.
    Vec3 right() const;
    Vec3 up() const;

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the object keeps its world position and rotation.
    // A parent of nullptr makes it a root. Refuses (returns false) to make a cycle.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // The first direct child with this name, or nullptr.
    Transform* Find(const std::string& name) const;
    Transform& root();
    bool IsChildOf(const Transform& other) const;

private:
    friend class Scene;
    GameObject& _owner;
    Vec3 _localPosition{};
    float _localRotation = 0.0f;
    Vec3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace pellora
