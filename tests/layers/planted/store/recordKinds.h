#pragma once

#include <vector>

#include "foundation/counter.h"
