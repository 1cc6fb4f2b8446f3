#pragma once

// A header of another ending, which only store includes.
#include "store/recordNames.h"
