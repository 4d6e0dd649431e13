/*
 * Plays a track of 3D points by finding the segment around a time and blending its keys. Get()
 * maps the time with AdjustTime(), reuses the remembered segment if the time still lies in it, and
 * otherwise calls searchSegment(), which refills _p0 to _p3 and _segmentStart. That search is also
 * where the listener hears of starts and ends, so the events depend on which times are asked for.
 */
#include "_common/ui/InterpVec3.h"

#include <algorithm>

#include "_common/ui/CBaseInterpListener.h"

void InterpVec3::NewKey(const engine::Vec3& value, float life) {
    _totalLength += life;
    _keys.push_back({value, life});
    // The reverse list holds the same keys, newest first.
    _reversedKeys.assign(_keys.rbegin(), _keys.rend());
    _segmentValid = false;
}

void InterpVec3::NewKey(const engine::Vec3* value, float life) {
    NewKey(value ? *value : engine::Vec3{}, life);
}

void InterpVec3::ClearKeys() {
    _keys.clear();
    _reversedKeys.clear();
    _totalLength = 0.f;
    _segmentValid = false;
}

void InterpVec3::CopyFrom(const CBaseInterp* other) {
    CBaseInterp::CopyFrom(other);
    // The base part is copied from any interpolator, the keys only from one of this type. The base
    // call has already dropped the cached segment, so the next Get() searches the new keys.
    if (const auto* o = dynamic_cast<const InterpVec3*>(other); o && o != this) {
        _keys = o->_keys;
        _reversedKeys = o->_reversedKeys;
    }
}

float InterpVec3::GetKeyLife(int index) const {
    if (index < 0 || index >= GetNumKey()) return 0.f;
    return _keys[static_cast<size_t>(index)].life;
}

const engine::Vec3* InterpVec3::GetKeyValue(int index) const {
    if (index < 0 || index >= GetNumKey()) return nullptr;
    return &_keys[static_cast<size_t>(index)].value;
}

engine::Vec3 InterpVec3::Get(float time, float tension) {
    const std::vector<Key>& keys = _reversed ? _reversedKeys : _keys;
    if (keys.empty()) return {};
    // One key, or keys of no length, leave nothing to interpolate (and nothing to divide by).
    if (keys.size() < 2 || !(_totalLength > 0.f)) return keys.front().value;

    const float t = AdjustTime(time);
    if ((_mode == MODE_LINEAR || _mode == MODE_STEP) && keys.size() == 2) {
        const float u = std::min(t / _totalLength, 1.f);
        return keys[0].value * (1.f - u) + keys[1].value * u;
    }

    float f = 0.f;
    const bool allZero = _p0.life == 0.f && _p1.life == 0.f && _p2.life == 0.f && _p3.life == 0.f;
    // The remembered segment serves times after its start up to and including its end. A time at
    // or before the start searches again, which covers playing backwards and looping. Passing this
    // test also means _p1.life is above 0, so the division below is valid.
    if (!_segmentValid || t <= _segmentStart || t > _segmentStart + _p1.life || allZero) {
        f = searchSegment(t, keys);
    } else {
        f = (t - _segmentStart) / _p1.life;
    }

    switch (_mode) {
        case MODE_CARDINAL:
            return {AlgoCardinal(_p0.value.x, _p1.value.x, _p2.value.x, _p3.value.x, f, tension),
                    AlgoCardinal(_p0.value.y, _p1.value.y, _p2.value.y, _p3.value.y, f, tension),
                    AlgoCardinal(_p0.value.z, _p1.value.z, _p2.value.z, _p3.value.z, f, tension)};
        case MODE_STEP:
            return f <= 0.5f ? _p1.value : _p2.value;
        default:
            return _p1.value * (1.f - f) + _p2.value * f;
    }
}

// Walks the keys from the front, adding up their lives. With lives 2, 3 and 1 and t = 4, the first
// segment ends at 2, the second at 5, so _p1 is the second key and the result is (4 - 2) / 3,
// about 0.67.
float InterpVec3::searchSegment(float t, const std::vector<Key>& keys) {
    const size_t n = keys.size();
    _segmentValid = true;
    _segmentStart = 0.f;
    _p0 = _closedStart ? keys.back() : keys.front();
    for (size_t i = 0; i < n; ++i) {
        _p1 = keys[i];
        if (i + 1 == n) {
            _p2 = _closedEnd ? keys[0] : keys[n - 1];
            _p3 = _closedEnd ? keys[1] : keys[n - 1];
            // Reaching the last key reports the end once per start, since _started is cleared
            // here. The listener gets the count before it is raised, so the first end is number 0.
            if (_started) {
                if (_listener) _listener->OnInterpEnd(_loopCount);
                ++_loopCount;
                _started = false;
            }
        } else {
            _p2 = keys[i + 1];
            if (i + 2 < n) {
                _p3 = keys[i + 2];
            } else {
                _p3 = _closedEnd ? keys[0] : keys[n - 1];
            }
        }
        if (t < _segmentStart + _p1.life) {
            if (i == 0 && !_started) {
                if (_listener) _listener->OnInterpStart(_loopCount);
                _started = true;
            }
            return _p1.life > 0.f ? (t - _segmentStart) / _p1.life : 1.f;
        }
        _segmentStart += _p1.life;
        _p0 = _p1;
    }
    // A time equal to the full length falls through every segment. _p1 is then the last key, and
    // fraction 0 yields exactly its value.
    return 0.f;
}
