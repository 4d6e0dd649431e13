#pragma once

// Told when a keyframe track starts over and when it reaches its last segment; both get the
// loop counter (how many times the end has been reached before).
class CBaseInterpListener {
public:
    virtual ~CBaseInterpListener() = default;
    virtual void OnInterpStart(int loopCount) = 0;
    virtual void OnInterpEnd(int loopCount) = 0;
};
