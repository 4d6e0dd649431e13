/*
 * Makes cells through the engine's create helper, belonging to no row yet.
 */
#include "_common/ui/ListExItem.h"

ListExItem* ListExItem::create() {
    return engine::createWith<ListExItem>();
}
