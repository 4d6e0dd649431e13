#pragma once

// One recorded piece of a head's path: the reversed step, its length and the heading of the
// forward step (degrees clockwise from straight up).
struct moveData {
    float dx = 0.0f;
    float dy = 0.0f;
    float len = 0.0f;
    float angle = 0.0f;
};
