#pragma once

#include "_common/Singleton.h"
#include "engine/math/Vec2.h"

// Plane geometry for the movement controller, the play field and the skins. Single precision
// throughout, so results match what the play field has always computed.
class PointUtil : public Singleton<PointUtil> {
public:
    // Direction from `from` to `to` in radians, in [0, 2π).
    float getAngle(const engine::Vec2& from, const engine::Vec2& to) const;
    // The same direction as a node rotation: degrees clockwise, 0 pointing up.
    float getAngle360Node(const engine::Vec2& from, const engine::Vec2& to) const;
    // Whether segments p1-p2 and p3-p4 cross (touching ends count); out gets the point.
    bool GetCrossPoint(engine::Vec2& out, const engine::Vec2& p1, const engine::Vec2& p2,
                       const engine::Vec2& p3, const engine::Vec2& p4) const;
    // Whether the lines through p1,p2 and p3,p4 meet; out is the point, or (0,0) if parallel.
    bool getIntersectionVec2(engine::Vec2& out, const engine::Vec2& p1, const engine::Vec2& p2,
                             const engine::Vec2& p3, const engine::Vec2& p4) const;
    // The point `distance` away from `from` toward `to`; `from` itself when the two coincide.
    engine::Vec2 getVec2PointOnHypotenuse(engine::Vec2 from, engine::Vec2 to, float distance) const;

private:
    friend class Singleton<PointUtil>;
    PointUtil() = default;
};
