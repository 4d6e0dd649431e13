#pragma once

class CBaseInterpListener;

// Base of the keyframe interpolators: the playback flags, the track length, the loop counter
// and the listener. Keys and their values live in the typed subclasses.
class CBaseInterp {
public:
    enum Mode { MODE_STEP = 0, MODE_LINEAR = 1, MODE_CARDINAL = 2 };

    // One key: its value and its life, the seconds from this key to the next.
    template <typename T>
    struct BaseKey {
        T value{};
        float life = 0.f;
    };

    virtual ~CBaseInterp() = default;
    virtual void ClearKeys() = 0;
    // Copies the flags, length, counter, mode and listener (not the keys).
    virtual void CopyFrom(const CBaseInterp* other);

    // A time inside [0, total] stays; outside it wraps when looping, else it is clamped.
    [[nodiscard]] float AdjustTime(float time) const;
    // One coordinate of the cubic Hermite curve through p1 and p2 at w in [0, 1], with the
    // tangents taken from the neighbours p0 and p3.
    [[nodiscard]] static float AlgoCardinal(float p0, float p1, float p2, float p3, float w,
                                            float tension);

    void SetLoop(bool on) { _loop = on; }
    [[nodiscard]] bool IsLoop() const { return _loop; }
    void SetReversed(bool on);
    [[nodiscard]] bool IsReversed() const { return _reversed; }
    void SetClosedStart(bool on);
    void SetClosedEnd(bool on);
    [[nodiscard]] bool IsClosedStart() const { return _closedStart; }
    [[nodiscard]] bool IsClosedEnd() const { return _closedEnd; }
    void SetMode(int mode) { _mode = mode; }
    [[nodiscard]] int GetMode() const { return _mode; }
    // Not owned; may be null.
    void SetListener(CBaseInterpListener* listener) { _listener = listener; }
    [[nodiscard]] float GetTotalLength() const { return _totalLength; }
    [[nodiscard]] int GetLoopCount() const { return _loopCount; }

protected:
    // Subclasses drop their cached segment when a flag that shapes the search changes.
    virtual void InvalidateSegment() {}

    bool _loop = false;
    bool _reversed = false;
    bool _closedStart = false;
    bool _closedEnd = false;
    float _totalLength = 0.f;
    int _loopCount = 0;
    bool _started = false;
    int _mode = MODE_LINEAR;
    CBaseInterpListener* _listener = nullptr;
};
