#pragma once

// Sets the C allocator up for a long session that loads and drops pictures: blocks of 128 KiB
// and more (decoded pictures, label pixels, the driver's texture storage) get pages of their own
// that go back to the system when freed, instead of the shared heap, where a freed picture
// stays resident as a hole under whatever was allocated after it; and at most two arenas, as
// the main thread does nearly all the work. Call first thing in main(), before any thread.
void applyAllocatorSettings();
