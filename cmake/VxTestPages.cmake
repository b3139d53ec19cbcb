# cmake -DUNIT=<file> -DPAGES=<page>|<page>... -P VxTestPages.cmake
# Writes the one unit of a test group's pages (vx_test_group in VxTesting.cmake). Every header a
# page includes is included first, at file scope, with the conditions around it; then each page is
# included inside a namespace of its own, where its own #include lines find their headers included
# already. A page's helpers therefore never meet another page's helpers of the same name, as when
# each page was compiled alone, and what the pages share (GoogleTest, the containers, the editor's
# headers) is compiled once.
string(REPLACE "|" ";" pages "${PAGES}")
set(headers "")
set(body "")
set(index 0)
foreach(page ${pages})
  file(STRINGS "${page}" lines REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif|else|endif)([ \t(<\"]|$)")
  string(APPEND headers "// ${page}\n")
  foreach(line ${lines})
    string(APPEND headers "${line}\n")
  endforeach()
  string(APPEND body "namespace vx_page_${index} {\n#include \"${page}\"\n}  // namespace vx_page_${index}\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Made by cmake/VxTestPages.cmake from the pages of one test program.\n${headers}\n${body}")
file(WRITE "${UNIT}" "${text}")
