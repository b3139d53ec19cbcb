# vx_precompiled(<target> <win32|tests>): the target's C++ sources use the precompiled header of
# that set (cmake/precompiled/<set>.h), built once per build tree by the target vx_pch_<set>.
# A page of the Windows libraries spent about a third of its compile time parsing windows.h and
# the standard headers, a test page half of it with GoogleTest's; with the header compiled once,
# each page loads it instead. GCC checks that a page's options match the header's and parses the
# headers as usual where they do not (-Winvalid-pch says so in the build log).
# VX_PRECOMPILED=OFF builds without them, which shows a source that forgets an include.
option(VX_PRECOMPILED "Precompiled headers for the Win32 libraries and the tests" ON)

function(vx_precompiled target set)
  if(NOT VX_PRECOMPILED OR VX_FUZZ)
    return()
  endif()
  if(NOT TARGET vx_pch_${set})
    add_library(vx_pch_${set} STATIC ${VX_ROOT}/cmake/precompiled/host.cpp)
    target_precompile_headers(vx_pch_${set} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:${VX_ROOT}/cmake/precompiled/${set}.h>")
    if(set STREQUAL "tests")
      target_link_libraries(vx_pch_${set} PRIVATE gtest)
      target_compile_options(vx_pch_${set} PRIVATE ${VX_TEST_COMPILE_OPTIONS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM vx_pch_${set})
endfunction()
