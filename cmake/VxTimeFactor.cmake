# Read by CTest (through each test folder's vx_test_limits.cmake, see vx_test_limit in
# VxTesting.cmake) whenever it lists or runs the tests: every time-out grows by the machine's time
# factor, VX_TIME_FACTOR (a number from 1 to 50, given with at most two decimals; anything else
# counts as 1).
set(vx_time_factor_percent 100)
if("$ENV{VX_TIME_FACTOR}" MATCHES "^([0-9]+)(\\.([0-9]?[0-9]?))?$")
  set(vx_whole "${CMAKE_MATCH_1}")
  set(vx_cents "${CMAKE_MATCH_3}00")
  string(SUBSTRING "${vx_cents}" 0 2 vx_cents)
  string(REGEX REPLACE "^0+([0-9])" "\\1" vx_cents "${vx_cents}")
  math(EXPR vx_percent "${vx_whole} * 100 + ${vx_cents}")
  if(vx_percent GREATER_EQUAL 100 AND vx_percent LESS_EQUAL 5000)
    set(vx_time_factor_percent ${vx_percent})
  endif()
endif()

# The test's time-out: `seconds` (sized on a fast idle machine) grown by the factor, rounded up.
macro(vx_scaled_timeout test seconds)
  math(EXPR vx_scaled "(${seconds} * ${vx_time_factor_percent} + 99) / 100")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${vx_scaled})
endmacro()
