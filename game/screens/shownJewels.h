#pragma once

// After the balance changed outside the screen that shows it (a video reward landing late, an
// install reward paid on the return to the foreground): saves it, and whichever screen is
// showing re-reads its counter and what it can afford.
void refreshShownJewels();
