/*
 * Stores each node's local values and derives its world matrix on demand. Setters end in
 * Invalidate, which marks the node and its descendants dirty; LocalToWorldMatrix later recomputes
 * the node, after any dirty ancestors. Both walks stop early on the rule that below a dirty node
 * everything is dirty. World-space setters convert into the parent's space and then use the local
 * setters.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform::~Transform() = default;

void Transform::Invalidate() {
    if (worldDirty) {
        // Children of a dirty transform are dirty already, except for their version.
        ++version;
        return;
    }
    worldDirty = true;
    ++version;
    for (Transform* c : children) c->Invalidate();
}

// Adds up the counters along the parent chain, so an ancestor's change shows here even when
// Invalidate stopped before reaching this node.
uint64_t Transform::Version() const {
    LocalToWorldMatrix();
    return version + (parent ? parent->Version() : 0);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition = p;
    Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation = glm::normalize(q);
    Invalidate();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale = s;
    Invalidate();
}

glm::mat4 Transform::ComputeLocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::toMat4(localRotation);
    return glm::scale(m, localScale);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty) {
        glm::mat4 local = ComputeLocalMatrix();
        worldMatrix = parent ? parent->LocalToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return worldMatrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    // Move by the difference in parent space rather than assigning: a derived transform (a
    // UI rectangle) adds an anchor offset to the local position, which this keeps.
    glm::vec3 target = p, now = Position();
    if (parent) {
        glm::mat4 toParent = parent->WorldToLocalMatrix();
        target = glm::vec3(toParent * glm::vec4(p, 1.0f));
        now = glm::vec3(toParent * glm::vec4(now, 1.0f));
    }
    // Under an unrotated parent at the origin with scale 2, going from world x 10 to 14 is 5 to 7
    // in parent space, so local x grows by 2.
    SetLocalPosition(localPosition + (target - now));
}

// Multiplies quaternions up the chain instead of reading the matrix, where scale is mixed in.
glm::quat Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}
void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}
glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

// A per-axis product that leaves rotation out, so under a rotated, unevenly scaled parent it is
// only an approximation.
glm::vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::Translate(const glm::vec3& delta) {
    SetPosition(Position() + delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation * glm::quat(glm::radians(eulerDegrees)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world values must be read before the parent changes, as they are derived through it.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    // With the flag cleared, Invalidate takes its full path down to the children instead of only
    // counting up.
    worldDirty = false;
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5. The floor of 1e-6
        // avoids dividing by zero; a parent axis of 0 has sign 0 and gives a local scale of 0.
        SetLocalScale(worldScale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps));
    }
    if (gameObject())
        gameObject()->SetActive(gameObject()->activeSelf());  // refresh hierarchy state
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->children;
    std::erase(list, this);
    // The index counts positions without this child: moving A to 2 in A, B, C leaves B, C and
    // gives B, C, A. Too large an index means last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // No matrix depends on sibling order, but this raises Version for the parent and everything
    // below it.
    parent->Invalidate();
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* c : children) {
        if (c->gameObject() && c->gameObject()->IsAlive() && c->gameObject()->name == first) {
            if (slash == std::string_view::npos) return c;
            // When the rest of the path is not found here, the loop goes on to later siblings of
            // the same name.
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

}  // namespace engine
