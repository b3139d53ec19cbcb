# Read by CTest (through each test folder's vx_test_limits.cmake, see vx_test_limit in
# VxTesting.cmake) whenever it lists or runs the tests: every time-out grows by the machine's time
# factor, VX_TIME_FACTOR. One rule for every reader of it (tests/common/time_factor.h and
# tools/time_factor.sh read it the same way): a decimal number (digits, and a point with at least
# one digit after it) rounded up to the hundredth and held to 1..50 (0.5 gives 1, 51 gives 50);
# anything else (empty, a sign, a space, an exponent, a comma) gives 1.

# vx_time_factor_hundredths(<out> <text>): the factor `text` gives, in hundredths.
function(vx_time_factor_hundredths out text)
  set(h 100)
  if("${text}" MATCHES "^([0-9]+)(\\.([0-9]+))?$")
    set(whole "${CMAKE_MATCH_1}")
    set(fraction "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^0+" "" whole "${whole}")
    string(LENGTH "${whole}" places)
    if(places GREATER 2)
      set(h 5000)
    else()
      if(whole STREQUAL "")
        set(whole 0)
      endif()
      string(SUBSTRING "${fraction}00" 0 2 cents)
      math(EXPR h "${whole} * 100 + 1${cents} - 100")  # 1xx: no leading zero to read
      string(LENGTH "${fraction}" places)
      if(places GREATER 2)
        string(SUBSTRING "${fraction}" 2 -1 beyond)
        if(beyond MATCHES "[1-9]")
          math(EXPR h "${h} + 1")
        endif()
      endif()
      if(h LESS 100)
        set(h 100)
      elseif(h GREATER 5000)
        set(h 5000)
      endif()
    endif()
  endif()
  set(${out} ${h} PARENT_SCOPE)
endfunction()

vx_time_factor_hundredths(vx_time_factor_percent "$ENV{VX_TIME_FACTOR}")

# The test's time-out: `seconds` (sized on a fast idle machine) grown by the factor, rounded up.
macro(vx_scaled_timeout test seconds)
  math(EXPR vx_scaled "(${seconds} * ${vx_time_factor_percent} + 99) / 100")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${vx_scaled})
endmacro()
