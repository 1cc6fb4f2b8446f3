/*
 * Defines recordName, whose declaration arrives through headers of two other folders.
 */
#include "foundation/guardedKinds.h"
#include "resources/kindTexts.hpp"

const char* recordName(int kind) { return kind == 0 ? "none" : "some"; }
