/*
 * Defines next, adding step's 1 each call, and instantiates it for int.
 */
#include "foundation/counter.h"

template<class T>
T counter<T>::next()
{
    value += static_cast<T>(step());
    return value;
}

template struct counter<int>;
