# Writes OUTPUT, a C++ source that holds the files of the sample workplace
# byte for byte. Run with -DSAMPLE_DIR=... -DOUTPUT=... -DFILES="A;B;...".
set(body "")
set(table "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ "${SAMPLE_DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('\\\\x..',){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "const char kFile${index}[] = {\n    ${bytes}};\n")
  string(APPEND table "    {\"${name}\", std::string_view(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Made by embed_sample.cmake from the folder sample/; do not edit.
#include <array>
#include <string_view>

#include \"sample/sample.h\"

namespace crew::sample {
namespace {
${body}
const std::array<SampleFile, ${index}> kFiles = {{
${table}}};
}  // namespace

std::span<const SampleFile> sample_files() { return kFiles; }

}  // namespace crew::sample
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
