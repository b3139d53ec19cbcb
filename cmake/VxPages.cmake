# cmake -DUNIT=<file> -DPAGES=<page>|<page>... [-DNAMES=<name>|<name>...] [-DMAIN=ON]
#       -P VxPages.cmake
# Writes the one unit of a group of pages: the pages of one test program (vx_test_group in
# VxTesting.cmake) or the benchmarks of one group (vx_bench_group). Every header a page includes is
# included first, at file scope, with the conditions around it; then each page is included inside
# a namespace of its own, where its own #include lines find their headers included already. A
# page's helpers therefore never meet another page's helpers of the same name, as when each page
# was compiled alone, and what the pages share (GoogleTest, the containers, the editor's headers)
# is compiled once.
# NAMES names the namespaces, vx_page_<name> (vx_page_<index> without it). MAIN: each page is a
# program's main, which takes no arguments or (argc, argv); the unit gives it as
# vx_page_<name>::Main(argc, argv), which the program's own main calls.
string(REPLACE "|" ";" pages "${PAGES}")
string(REPLACE "|" ";" names "${NAMES}")
set(headers "")
set(body "")
set(index 0)
if(MAIN)
  string(APPEND headers "namespace vx_pages {\n"
    "inline int CallMain(int (*main)(), int, char**) { return main(); }\n"
    "inline int CallMain(int (*main)(int, char**), int argc, char** argv) { return main(argc, argv); }\n"
    "}  // namespace vx_pages\n")
endif()
foreach(page ${pages})
  file(STRINGS "${page}" lines REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif|else|endif)([ \t(<\"]|$)")
  string(APPEND headers "// ${page}\n")
  foreach(line ${lines})
    string(APPEND headers "${line}\n")
  endforeach()
  set(name ${index})
  if(names)
    list(GET names ${index} name)
  endif()
  set(main "")
  if(MAIN)
    set(main "int Main(int argc, char** argv) { return vx_pages::CallMain(main, argc, argv); }\n")
  endif()
  string(APPEND body "namespace vx_page_${name} {\n#include \"${page}\"\n${main}}  // namespace vx_page_${name}\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Made by cmake/VxPages.cmake from the pages of one program or group of programs.\n${headers}\n${body}")
file(WRITE "${UNIT}" "${text}")
