# Writes a C++ source holding the given files as byte arrays.
# Usage: cmake -DOUTPUT=out.cpp "-DRESOURCES=name1=path1;name2=path2" -P embed_resources.cmake
set(body "")
set(table "")
set(index 0)
foreach(entry IN LISTS RESOURCES)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} name)
  math(EXPR start "${split} + 1")
  string(SUBSTRING "${entry}" ${start} -1 path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line; CMake's regular expressions have no {n}.
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "alignas(8) const unsigned char kData${index}[${size}] = {\n    ${bytes}\n};\n")
  string(APPEND table "    {\"${name}\", kData${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}"
"// Generated at build time from the files in resources/; do not edit.
#include \"resources/embedded_resources.h\"

namespace quillon::resources {
namespace {
${body}}  // namespace

const EmbeddedResource kEmbeddedResources[] = {
${table}};
const std::size_t kEmbeddedResourceCount = sizeof kEmbeddedResources / sizeof kEmbeddedResources[0];

}  // namespace quillon::resources
")
