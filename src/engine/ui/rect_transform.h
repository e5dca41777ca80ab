#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors (normalised
// points of the parent, min and max), a pivot (normalised point of its own rectangle), the
// anchored position (the pivot's offset from the anchors' reference point) and the size
// delta (how much larger the rectangle is than the span of its anchors). A root rectangle
// (no RectTransform above it) is sizeDelta large; canvases drive their root.
//
// The anchored position is the Transform's local x and y, so LocalPosition() and
// SetLocalPosition() move the rectangle from its anchors; z is kept as is. World positions
// follow the parent's rectangle; reparent with SetParent(parent, false).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/transform.h"
#include "engine/scene2d/rect.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(glm::vec2 v);
    glm::vec2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(glm::vec2 v);
    // Both anchors at one point.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivotPoint; }
    void SetPivot(glm::vec2 v);
    glm::vec2 anchoredPosition() const { return glm::vec2(LocalPosition()); }
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec2 sizeDelta() const { return delta; }
    void SetSizeDelta(glm::vec2 v);

    // In local space: the lower left corner is -pivot * size.
    Rect rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // Makes the rectangle `size` long along the axis whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The world point of a normalised point of the rectangle ((0.5, 0.5): its centre).
    glm::vec3 WorldPointOf(glm::vec2 normalised) const;
    // The parent rectangle's size (zero for a root).
    glm::vec2 ParentSize() const;

  protected:
    glm::mat4 ComputeLocalMatrix() const override;

  private:
    glm::vec2 minAnchor{0.5f, 0.5f}, maxAnchor{0.5f, 0.5f}, pivotPoint{0.5f, 0.5f};
    glm::vec2 delta{100.0f, 100.0f};
    mutable Rect cachedRect;
};

// A new GameObject with a RectTransform under `parent` (a root when null), in the parent's
// scene or the active one.
RectTransform* CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
