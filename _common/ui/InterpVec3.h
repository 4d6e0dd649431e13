#pragma once

#include <vector>

#include "_common/ui/CBaseInterp.h"
#include "engine/math/Vec3.h"

// A keyframe track of 3D points played in step, linear or cardinal-spline mode. The segment
// around the last time asked is kept, so times moving forward within it cost no search.
class InterpVec3 : public CBaseInterp {
public:
    using Key = BaseKey<engine::Vec3>;

    static constexpr const char* TYPE_NAME = "InterpVec3";

    void NewKey(const engine::Vec3& value, float life);
    void NewKey(const engine::Vec3* value, float life);
    void ClearKeys() override;
    void CopyFrom(const CBaseInterp* other) override;

    [[nodiscard]] int GetNumKey() const { return static_cast<int>(_keys.size()); }
    // 0 outside the keys.
    [[nodiscard]] float GetKeyLife(int index) const;
    // The key in insertion order; null outside the keys.
    [[nodiscard]] const engine::Vec3* GetKeyValue(int index) const;

    // The point at `time`. A track of one key is that key, an empty one the origin, and a
    // track of no length its first key.
    [[nodiscard]] engine::Vec3 Get(float time, float tension);

protected:
    void InvalidateSegment() override { _segmentValid = false; }

private:
    // Finds the segment holding t, sets p0..p3 and the segment start; returns the fraction.
    float searchSegment(float t, const std::vector<Key>& keys);

    std::vector<Key> _keys;
    std::vector<Key> _reversedKeys;
    float _segmentStart = 0.f;
    Key _p0, _p1, _p2, _p3;
    bool _segmentValid = false;
};
