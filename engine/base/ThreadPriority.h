#pragma once

namespace engine {

// Lowers the calling thread's scheduling priority for the rest of its life: work a worker does
// ahead of need (decoding pictures while GL starts) then gives way to the main thread's frames
// on a machine with few cores. Threads the caller starts afterwards inherit it, so only
// threads that start none should call it. Does nothing where threads have no priority of
// their own.
void lowerThisThreadPriority();

}  // namespace engine
