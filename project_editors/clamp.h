#pragma once

// Clamp lives with the common library, where the records use it too.
#include "common/core/clamp.h"
