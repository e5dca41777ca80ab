#pragma once
// One point of a stroke: an input position (base point) or a stamp to draw.
#include <glm/vec2.hpp>
#include <list>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "tintwork/tools/point_color.h"

namespace Tintwork::Tools {

enum class PointStatus : int {
    NotSet = 0,
    PositionSet = 2,
    Temporary = 4,
    ReadyToApply = 8,
    CopiedToCanvas = 16,
    NotCopiedToCanvas = 14,  // PositionSet | Temporary | ReadyToApply
};
constexpr int operator&(PointStatus a, PointStatus b) {
    return static_cast<int>(a) & static_cast<int>(b);
}
const char* ToString(PointStatus status);

enum class PointType : int { BasePoint = 1, InterpolatedPoint = 2, Both = 3 };
constexpr bool HasBit(PointType set, PointType bit) {
    return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}

class Point {
  public:
    int basePointId = 0;
    bool IsBasePoint = false;
    std::shared_ptr<engine::Material> Material;
    glm::vec2 Offset{0, 0};
    Tools::PointColor PointColor;
    glm::vec2 Position{0, 0};
    float Rotation = 0;
    float Scale = 1;
    glm::vec2 Size{0, 0};
    PointStatus Status = PointStatus::NotSet;
    float Time = 0;
    float Velocity = 0;

    glm::vec2 FinalPosition() const { return Position + Offset; }
    int BasePointId() const { return IsBasePoint ? basePointId : -1; }
    void SetBasePointId(int id) { basePointId = id; }
    bool IsFirstBasePointFromInput() const { return IsBasePoint && basePointId == 0; }

    void Reset();
    void CopyFrom(const Point& other);
    void CopyAllExceptPosition(const Point& other);
    std::string ToString() const;
};

// Stroke lists are linked lists whose nodes move between lists and the point pool by
// splicing, never by copying or allocating.
using PointList = std::list<Point>;
using PointNode = PointList::iterator;

}  // namespace Tintwork::Tools
