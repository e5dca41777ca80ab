#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, with children in
// sibling order (which is drawing and hit order for UI). World values are derived and
// cached; setting a value invalidates this transform and its descendants.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    // Local space.
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& s);

    // World space.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    void Translate(const glm::vec3& delta);      // in world space
    void Rotate(const glm::vec3& eulerDegrees);  // about local axes
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // Hierarchy.
    Transform* Parent() const { return parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* Find(std::string_view childName) const;  // direct children; "a/b" paths too
    Transform* Root();
    bool IsChildOf(const Transform* other) const;  // itself counts

    // A change counter that grows whenever this transform's world matrix may have changed.
    uint64_t Version() const;

  protected:
    // Derived transforms (UI rectangles) compute their own local matrix.
    virtual glm::mat4 ComputeLocalMatrix() const;
    void Invalidate();

  private:
    friend class GameObject;
    friend class SceneManager;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable glm::mat4 worldMatrix{1.0f};
    mutable bool worldDirty = true;
    mutable uint64_t version = 1;
};

}  // namespace engine
