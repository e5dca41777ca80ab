/*
 * Clears, copies and prints stroke points. Since list nodes are reused through a pool instead of
 * being rebuilt, Reset and the copy methods have to cover every data member, or a reused point
 * would carry values from an earlier stroke. CopyFrom sets the position and leaves the rest to
 * CopyAllExceptPosition, so a new member is added to the copying in one place.
 */
#include "tintwork/tools/point.h"

#include <sstream>

namespace Tintwork::Tools {

// Compares whole values, not bits: a combination such as 6 (PositionSet | Temporary) matches no
// case and gives "Unknown".
const char* ToString(PointStatus status) {
    switch (status) {
        case PointStatus::NotSet:
            return "NotSet";
        case PointStatus::PositionSet:
            return "PositionSet";
        case PointStatus::Temporary:
            return "Temporary";
        case PointStatus::ReadyToApply:
            return "ReadyToApply";
        case PointStatus::CopiedToCanvas:
            return "CopiedToCanvas";
        case PointStatus::NotCopiedToCanvas:
            return "NotCopiedToCanvas";
    }
    return "Unknown";
}

void Point::Reset() {
    basePointId = 0;
    IsBasePoint = false;
    // Gives up this point's share of the material, so an idle node in the pool doesn't keep it
    // alive.
    Material.reset();
    Offset = {0, 0};
    PointColor.SetSelfWhite();
    Position = {0, 0};
    Rotation = 0;
    Scale = 1;
    Size = {0, 0};
    Status = PointStatus::NotSet;
    Time = 0;
    Velocity = 0;
}

void Point::CopyFrom(const Point& other) {
    Position = other.Position;
    CopyAllExceptPosition(other);
}

void Point::CopyAllExceptPosition(const Point& other) {
    Velocity = other.Velocity;
    Rotation = other.Rotation;
    Status = other.Status;
    Scale = other.Scale;
    // The offset comes along, so FinalPosition is this point's own Position plus the copied
    // Offset: (10, 0) and (2, 3) give (12, 3).
    Offset = other.Offset;
    IsBasePoint = other.IsBasePoint;
    basePointId = other.basePointId;
    Time = other.Time;
    Size = other.Size;
    Material = other.Material;
    PointColor.CopyFrom(other.PointColor);
}

namespace {
std::string Vec(glm::vec2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}
}  // namespace

std::string Point::ToString() const {
    std::ostringstream s;
    // The stored id and BasePointId() are both printed because they differ when IsBasePoint is
    // false: a stored 5 then shows as 5 and -1.
    s << std::boolalpha << "[Point: Pos=" << Vec(Position) << ", Sz=" << Vec(Size)
      << ", Vlcty=" << Velocity << ", Rot=" << Rotation << ", Scale=" << Scale << ", Time=" << Time
      << ", Status=" << Tools::ToString(Status) << ", basePointId=" << basePointId
      << ", IsBasePoint=" << IsBasePoint << ", BasePointId=" << BasePointId()
      << ", IsFirstBasePointFromInput=" << IsFirstBasePointFromInput() << ", Offset=" << Vec(Offset)
      << "]";
    return s.str();
}

}  // namespace Tintwork::Tools
