# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ file holding the book BOOK (LIVRE.TXT, code page 437) as bytes, for the
# pages a written-out reading carries at its end.
set(body "// Made by the build from data/LIVRE.TXT; do not edit.\n#include \"export/book_bytes.h\"\n\nnamespace zorvan {\n")
file(READ "${BOOK}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(APPEND body "static const unsigned char kBookData[] = {${bytes}0};\n")
string(APPEND body "std::string_view BookBytes() {\n  return {reinterpret_cast<const char*>(kBookData), ${size}};\n}\n\n}  // namespace zorvan\n")
file(WRITE "${OUTPUT}.new" "${body}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
