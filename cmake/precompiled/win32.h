// The system and standard headers that nearly every source of the Win32 libraries includes,
// compiled once per build (see cmake/VxPrecompiled.cmake). Every source still includes what it
// uses: this list only saves parsing it again.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>
