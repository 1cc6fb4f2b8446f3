/*
 * Calls counter<int>::next without its definition, so the link must supply it.
 */
#include "foundation/counter.h"

int countTwice()
{
    counter<int> c;
    return c.next() + c.next() + step();
}
