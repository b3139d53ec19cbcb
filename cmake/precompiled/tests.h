// The headers that nearly every test source includes, compiled once per build (see
// cmake/VxPrecompiled.cmake): GoogleTest, the standard headers and, in the Windows build, the
// Win32 set of the libraries.
#pragma once
#ifdef _WIN32
#include "win32.h"
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
