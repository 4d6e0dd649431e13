#pragma once

class ListViewEx;
class ListViewExDataSource;
class ListViewExDelegate;
class overlayEtcBase;

// The list every top-bar screen scrolls: full screen, below the bar, with the title riding in
// the scrolling content above the first row.
namespace listScreen {

// A vertical list of the screen's size on `owner` (z-order 10), without bounce, fed by
// `source` and heard by `delegate`, loaded once. Null when it cannot be made.
ListViewEx* makeList(overlayEtcBase* owner, ListViewExDataSource* source,
                     ListViewExDelegate* delegate, float topMargin, float bottomMargin);
// A list shorter than the screen gets a bottom margin that makes it 10 units taller than the
// view; returns the list's total height afterwards.
float fitToScreen(ListViewEx* list, float screenHeight);
// The owner's title label, filled with the localized `key`, at (w/2, T - 56) in the content.
void placeTitle(overlayEtcBase* owner, ListViewEx* list, const char* key, float totalHeight);

}  // namespace listScreen
