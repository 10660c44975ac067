# Text build settings reach the program byte for byte, and a control
# character in one is refused at configure time. The compiler is the judge:
# the escaped literals, and the settings header configured from the real
# template, are compiled into a small program that prints their bytes back.
#
# cmake -DCXX=<c++ compiler> -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -P c_string_literal_test.cmake
include(${SOURCE_DIR}/cmake/CStringLiteral.cmake)

# With REFUSE=<byte>, only escape a value holding that byte; the caller
# expects this run to fail.
if(DEFINED REFUSE)
  string(ASCII ${REFUSE} control)
  set(QUILLON_SOME_SETTING "ab${control}cd")
  quillon_c_string_literal(QUILLON_SOME_SETTING literal)
  message(FATAL_ERROR "byte ${REFUSE} was let through as ${literal}")
endif()

set(count 0)
function(add_case value)
  math(EXPR n "${count} + 1")
  set(case_${n} "${value}" PARENT_SCOPE)
  set(count ${n} PARENT_SCOPE)
endfunction()
add_case("")
add_case("quvaz")
add_case("a\"b\\c")
add_case("\\")
add_case("ends with a backslash\\")
add_case("\"")
add_case("\\\"")
add_case("$HOME \${HOME} $(pwd) `id`")
add_case("@QUILLON_HOME_PAGE@ @ @@")
add_case("??= ??/ ??' ??( ??) ??! ??< ??> ??- ???")
add_case("https://example.com/a?b=c&d=%20#top")
add_case("a;b;;c")
add_case("\\x41\\101\\n\\u0041")
add_case("/* not a comment */ // nor this")
add_case("密码 ü é1 ✓7 😀0")
add_case("'single' quotes")

# Every table value directly, and five of them through the settings header.
set(QUILLON_DEFAULT_TOKEN "${case_3}")
set(QUILLON_DEFAULT_DASHBOARD_PWD "${case_10}")
set(QUILLON_DOWNLOAD_PAGE "${case_8}")
set(QUILLON_HOME_PAGE "${case_15}")
set(QUILLON_UPDATE_PAGE "${case_5}")
set(names)
set(program "#include \"build_settings.h\"\n#include <cstdio>\n\nstatic const char* const values[] = {\n")
foreach(n RANGE 1 ${count})
  set(name case_${n})
  list(APPEND names ${name})
  quillon_c_string_literal(${name} literal)
  string(APPEND program "    ${literal},\n")
endforeach()
foreach(setting QUILLON_DEFAULT_TOKEN QUILLON_DEFAULT_DASHBOARD_PWD QUILLON_DOWNLOAD_PAGE QUILLON_HOME_PAGE
                QUILLON_UPDATE_PAGE)
  list(APPEND names ${setting})
  quillon_c_string_literal(${setting} ${setting}_LITERAL)
  string(APPEND program "    ${setting},\n")
endforeach()
string(APPEND program [[
};

// One line per value: its bytes in hexadecimal.
int main() {
    for (const char* value : values) {
        for (const char* p = value; *p; ++p) std::printf("%02x", static_cast<unsigned char>(*p));
        std::printf("\n");
    }
}
]])

file(REMOVE_RECURSE ${WORK_DIR})
configure_file(${SOURCE_DIR}/build_settings.h.in ${WORK_DIR}/build_settings.h @ONLY)
file(WRITE ${WORK_DIR}/literals.cpp "${program}")
execute_process(
  COMMAND ${CXX} -std=c++20 -trigraphs -Wall -Wextra -Wpedantic -Werror -I${WORK_DIR} -o ${WORK_DIR}/literals
          ${WORK_DIR}/literals.cpp
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the escaped literals do not compile cleanly:\n${errors}")
endif()
execute_process(COMMAND ${WORK_DIR}/literals RESULT_VARIABLE result OUTPUT_VARIABLE printed)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the literals program failed: ${result}")
endif()

# A string with no bytes prints an empty line, so split on the line ends
# by hand rather than as a list, which would drop it.
set(failures "")
foreach(name IN LISTS names)
  string(FIND "${printed}" "\n" end)
  string(SUBSTRING "${printed}" 0 ${end} got)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${printed}" ${end} -1 printed)
  string(HEX "${${name}}" want)
  if(NOT got STREQUAL want)
    string(APPEND failures "  ${name} [${${name}}]: wanted bytes ${want}, the program holds ${got}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "values changed on the way into the program:\n${failures}")
endif()

# Line breaks and other control characters stop the configure step, naming the setting.
foreach(code 1 9 10 13 27 31 127)
  execute_process(COMMAND ${CMAKE_COMMAND} -DREFUSE=${code} -DSOURCE_DIR=${SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(result EQUAL 0 OR NOT errors MATCHES "QUILLON_SOME_SETTING holds a control character")
    message(FATAL_ERROR "byte ${code} in a setting was not refused by name:\n${errors}")
  endif()
endforeach()
