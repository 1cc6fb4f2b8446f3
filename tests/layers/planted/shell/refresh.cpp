/*
 * Defines shellRefresh and calls it twice through platform's inline refreshAll.
 */
#include "platform/refreshAll.h"

void shellRefresh() {}

void refreshTwice()
{
    refreshAll();
    refreshAll();
}
