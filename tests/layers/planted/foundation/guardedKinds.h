// An include guard rather than #pragma once, and only store includes the
// header: its own folder never reads it.
#ifndef FOUNDATION_GUARDED_KINDS_H
#define FOUNDATION_GUARDED_KINDS_H

#include "store/recordNames.h"

#endif
