# vx_add_gtest(<name> SOURCES <files...> LIBS <libs...> [SERIAL] [TIMEOUT <s>]
#              [PARTS <test> <filter> ...] [INPUT <test>...])
# One GoogleTest executable registered as one CTest test. Its cases are written to
# ${VX_REPORT_DIR}/<name>.xml, which the test runner adds up for its closing line.
# PARTS: the executable is registered as several CTest tests instead, each running the cases of
# its --gtest_filter with its own report and time-out (a long program split without linking it
# again). <name>_TESTS is set to the tests' names for further properties.
# Windows executables run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
# SERIAL: the test moves the pointer, types, or depends on which window is active or has the
# keyboard focus: it runs on an input lane of its own (a display and a wineserver that no other
# test uses meanwhile; see tools/test_env.sh), while the other tests run side by side.
# INPUT: with PARTS, the parts that need an input lane (SERIAL gives every part one).
# EDITOR: the test starts Editor.exe, which refuses a second instance in one wineserver: such tests
# never overlap on the shared lane (an input lane's wineserver is its own).
# A test named in VX_TEST_COSTS (pairs of a name and its seconds) gets that COST.
# The test pages compile at -Og: a page is mostly long runs of assertion macros, on which -O2 (and
# -O1 in the sanitizer build) spent about a third of the whole build; the code under test keeps
# its own optimization.
set(VX_TEST_COMPILE_OPTIONS -Og)

# vx_test_limit(<tests> <seconds>): the CTest time-out of the tests, sized on a fast idle machine.
# CTest grows it by the machine's time factor when it reads the tests (VX_TIME_FACTOR, which
# tools/run_tests.sh measures and exports): the folder cmake/test_limits, read last, sets every
# time-out anew with the factor of the run, so one configured tree serves a slow machine and a fast
# one alike.
function(vx_test_limit tests seconds)
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${seconds})
  foreach(test ${tests})
    set_property(GLOBAL APPEND PROPERTY VX_TEST_LIMITS "${test} ${seconds}")
  endforeach()
endfunction()

# vx_test_group(<program>): the tests a folder adds after this call build into the one test
# program <program>, each CTest test still running the cases of its own pages (the program is
# started with --vx_pages, see tests/common/test_main.cpp) with its own time-out, lane, locks and
# report. The pages of all of them compile as one unit, each page in a namespace of its own
# (cmake/VxPages.cmake): gtest's assertions, the containers and the editor's inline functions
# are then compiled once a program, not once a test. The tests that start Editor.exe (EDITOR) build
# into a second program beside it, <program>_editor: their pages are the largest, and in one unit
# with the rest they would make the unit that ends the build.
# vx_add_gtest sets <name>_TARGET to the program that holds the test's pages; a target <name> stays,
# for add_dependencies.
# vx_test_group("") ends a group: the tests after it are programs of their own.
function(vx_test_group program)
  set(VX_TEST_GROUP "${program}" PARENT_SCOPE)
  if(program)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vx_finish_test_group ${program})")
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vx_finish_test_group ${program}_editor)")
  endif()
endfunction()

function(vx_new_test_program name)
  if(NOT TARGET vx_test_main)
    add_library(vx_test_main STATIC ${VX_ROOT}/tests/common/test_main.cpp)
    target_link_libraries(vx_test_main PUBLIC gtest)
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vx_test_main)
  target_compile_options(${name} PRIVATE ${VX_TEST_COMPILE_OPTIONS})
  vx_precompiled(${name} tests)
  # Where the Windows tests find the built programs and the fixture generator's output.
  target_compile_definitions(${name} PRIVATE
    VX_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}" VX_TEST_SOURCE_DIR="${VX_ROOT}")
endfunction()

# The unit of a group's pages, made when the build runs from the pages as they are then.
function(vx_finish_test_group program)
  if(NOT TARGET ${program})
    return()  # none of its tests is built in this tree
  endif()
  get_property(pages GLOBAL PROPERTY VX_TEST_GROUP_PAGES_${program})
  list(REMOVE_DUPLICATES pages)
  if(NOT VX_UNITY)
    target_sources(${program} PRIVATE ${pages})  # each page alone, as every source then
    return()
  endif()
  vx_pages_unit(${program} "${pages}" "" OFF)
endfunction()

# vx_pages_unit(<target> <pages> <names> <main>): <target> compiles the pages as one unit, written
# by cmake/VxPages.cmake when the build runs, from the pages as they are then.
function(vx_pages_unit target pages names main)
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_pages.cxx)
  string(REPLACE ";" "|" page_list "${pages}")
  string(REPLACE ";" "|" name_list "${names}")
  add_custom_command(OUTPUT ${unit}
    COMMAND ${CMAKE_COMMAND} -DUNIT=${unit} -DPAGES=${page_list} -DNAMES=${name_list} -DMAIN=${main}
            -P ${VX_ROOT}/cmake/VxPages.cmake
    DEPENDS ${pages} ${VX_ROOT}/cmake/VxPages.cmake VERBATIM)
  target_sources(${target} PRIVATE ${unit})
endfunction()

# vx_bench_group(<group>): the benchmarks a folder adds after this call compile from one unit, the
# object library <group>, each page in a namespace of its own (cmake/VxPages.cmake); each is still
# a program of its own, whose main calls its page's. What the pages share (the editor's headers,
# the containers, the templates they instantiate) is compiled once a group: alone, a benchmark took
# 5 to 19 s to compile, nearly all of it that. Each program takes the whole unit in, and with it
# every library a benchmark of its group names, whose start-up code then runs in each of them: a
# group holds benchmarks that may share their libraries. vx_bench_group("") ends a group: the
# benchmarks after it compile alone.
function(vx_bench_group group)
  set(VX_BENCH_GROUP "${group}" PARENT_SCOPE)
  if(group AND VX_UNITY)
    add_library(${group} OBJECT EXCLUDE_FROM_ALL)
    if(VX_WINDOWS)
      vx_precompiled(${group} win32)  # compiled as the libraries are, so their header serves
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vx_finish_bench_group ${group})")
  endif()
endfunction()

function(vx_finish_bench_group group)
  get_property(pages GLOBAL PROPERTY VX_BENCH_GROUP_PAGES_${group})
  get_property(names GLOBAL PROPERTY VX_BENCH_GROUP_NAMES_${group})
  vx_pages_unit(${group} "${pages}" "${names}" ON)
endfunction()

function(vx_add_gtest name)
  cmake_parse_arguments(T "SERIAL;EDITOR" "TIMEOUT" "SOURCES;LIBS;PARTS;INPUT" ${ARGN})
  set(pages_argument)
  set(program ${VX_TEST_GROUP})
  if(program AND T_EDITOR)
    set(program ${program}_editor)
  endif()
  if(program)
    if(NOT TARGET ${program})
      vx_new_test_program(${program})
      set_target_properties(${program} PROPERTIES UNITY_BUILD OFF)
      # The unit, in the build tree, includes the headers a page names without their folder.
      target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set(pages)
    set(page_names)
    get_target_property(held ${program} SOURCES)
    foreach(source ${T_SOURCES})
      if(source MATCHES "_test\\.cpp$")
        list(APPEND pages ${source})
        file(RELATIVE_PATH page ${VX_ROOT} ${source})
        list(APPEND page_names ${page})
      elseif(NOT source IN_LIST held)
        target_sources(${program} PRIVATE ${source})  # helpers and resources, once a program
        list(APPEND held ${source})
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VX_TEST_GROUP_PAGES_${program} ${pages})
    target_link_libraries(${program} PRIVATE ${T_LIBS})
    add_custom_target(${name})
    add_dependencies(${program} ${name})
    string(REPLACE ";" "," page_names "${page_names}")
    set(pages_argument "--vx_pages=${page_names}")
  else()
    set(program ${name})
    vx_new_test_program(${name} ${T_SOURCES})
    # A test program of several pages compiles as one unit: gtest's assertions, the containers and
    # the editor's inline functions each page instantiates are then compiled once a program (about
    # two thirds of such a program's compile). A name a page keeps to itself must therefore be
    # unique within its program.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${VX_UNITY} UNITY_BUILD_BATCH_SIZE 0)
    target_link_libraries(${name} PRIVATE ${T_LIBS})
  endif()
  set(${name}_TARGET ${program} PARENT_SCOPE)
  if(VX_WINDOWS)
    set(report "Z:${VX_REPORT_DIR}/${name}.xml")
  else()
    set(report "${VX_REPORT_DIR}/${name}.xml")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(tests)
  if(T_PARTS)
    list(LENGTH T_PARTS count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET T_PARTS ${i} part)
      list(GET T_PARTS ${j} filter)
      string(REPLACE "${name}.xml" "${part}.xml" part_report "${report}")
      add_test(NAME ${part} COMMAND ${program} ${pages_argument} --gtest_filter=${filter}
               --gtest_output=xml:${part_report}
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      list(APPEND tests ${part})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${program} ${pages_argument} --gtest_output=xml:${report}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(tests ${name})
  endif()
  set(${name}_TESTS ${tests} PARENT_SCOPE)
  foreach(test ${tests})
    list(FIND VX_TEST_COSTS ${test} at)
    if(at GREATER -1)
      math(EXPR at "${at} + 1")
      list(GET VX_TEST_COSTS ${at} seconds)
      set_tests_properties(${test} PROPERTIES COST ${seconds})
    endif()
  endforeach()
  vx_test_limit("${tests}" ${T_TIMEOUT})
  if(NOT VX_WINDOWS)
    # A native test's temporary files (gtest's TempDir()) go to a folder of the test's own in the
    # build tree. Else they would go to the machine's /tmp, where another run of the tests on the
    # same machine writes the same names meanwhile. (A Windows test's temporary folder is its Wine
    # prefix's, which is the run's own.)
    foreach(test ${tests})
      set(dir "${CMAKE_BINARY_DIR}/test-temp/${test}")
      file(MAKE_DIRECTORY "${dir}")
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "TEST_TMPDIR=${dir}")
    endforeach()
  endif()
  if(T_SERIAL)
    set(T_INPUT ${tests})
  endif()
  if(T_INPUT)
    set_tests_properties(${T_INPUT} PROPERTIES RESOURCE_GROUPS "input_display:1")
  endif()
  if(T_EDITOR)
    # The editor refuses a second instance through a named object of its wineserver. An input lane
    # has a wineserver (and display and prefix) of its own, so only the tests on the shared lane
    # exclude each other; the parts of one program share its program folder and never overlap.
    foreach(test ${tests})
      if(test IN_LIST T_INPUT)
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "editor_folder_${name}")
      else()
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "editor_instance;editor_folder_${name}")
      endif()
    endforeach()
  endif()
endfunction()

# vx_glob_library(<name> <STATIC|SHARED> <dir>...): a library made of every .cpp/.c of the folders.
function(vx_glob_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# vx_folder_library(<name> DIRS <dirs...> [LIBS <libs...>]): a static library of every source of
# the folders; an interface library while a folder still holds no source.
function(vx_folder_library name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS" ${ARGN})
  vx_glob_sources(src ${L_DIRS})
  if(src)
    add_library(${name} STATIC ${src})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  endif()
endfunction()

# vx_add_fuzzer(<name> SOURCES <files...> LIBS <libs...>): a libFuzzer harness (clang build only),
# placed in build/fuzz/bin; its seed corpus is fuzz/corpus/<name>.
function(vx_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# vx_add_bench(<name> SOURCES <files...> LIBS <libs...>): a benchmark program in <build>/bench,
# built by the target `benchmarks`.
# Benchmarks print their figures and a ratio to a baseline measured in the same run; they are
# never run as tests.
function(vx_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  set(sources ${B_SOURCES})
  set(group)
  if(VX_BENCH_GROUP AND VX_UNITY)
    # Its page (the first source) goes to the group's unit; the rest (a resource script) stays.
    set(group ${VX_BENCH_GROUP})
    list(POP_FRONT sources page)
    get_filename_component(page ${page} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VX_BENCH_GROUP_PAGES_${group} ${page})
    set_property(GLOBAL APPEND PROPERTY VX_BENCH_GROUP_NAMES_${group} ${name})
    set(main ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
    string(CONCAT text "// Made by cmake: the main of ${name}, whose code is in the unit of ${group}.\n"
      "namespace vx_page_${name} { int Main(int argc, char** argv); }\n"
      "int main(int argc, char** argv) { return vx_page_${name}::Main(argc, argv); }\n")
    file(CONFIGURE OUTPUT ${main} CONTENT "${text}" @ONLY)  # written again only when it changes
    list(PREPEND sources ${main})
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  add_dependencies(benchmarks ${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  if(group)
    target_link_libraries(${group} PUBLIC ${B_LIBS})
    target_link_libraries(${name} PRIVATE ${group})
  elseif(VX_WINDOWS)
    vx_precompiled(${name} win32)  # compiled as the libraries are, so their header serves
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
