/*
 * Derives world values from the local ones by recursing up the parent chain, and turns world
 * values back into local ones for the setters. Nothing is cached, so a change to a parent shows in
 * its children at the next read. SetParent keeps the parent pointer and the parent's child list in
 * step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace pellora {

namespace {

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, rotation 90 and position (5, 0), local (1, 0)
    // becomes (2, 0), (0, 2), then (5, 2).
    Vec3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    Vec3 inParent = Rotate(scaled, _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, outermost parent first. An axis with scale 0 cannot be
    // inverted and yields 0 instead of a division by zero.
    Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 v = Rotate(inParent - _localPosition, -_localRotation);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z)};
}

Vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }

void Transform::SetRotation(float worldDegrees) {
    _localRotation = _parent ? worldDegrees - _parent->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    Vec3 p = _parent->lossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

Vec3 Transform::right() const { return Rotate({1, 0, 0}, rotation()); }
Vec3 Transform::up() const { return Rotate({0, 1, 0}, rotation()); }

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    // The walk starts at the new parent itself, so parenting an object to itself is refused as
    // well.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return false;
    // Read before _parent changes, because both values are derived through the old chain.
    Vec3 worldPos = position();
    float worldRot = rotation();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        // Converts through the new parent. The local scale is left alone, so the world size can
        // change.
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    _owner.OnParentChanged();
    return true;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? _children[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : _children)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace pellora
