# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, the book INPUT (code page 437, CR LF) in UTF-8 with LF line ends; the form
# feeds between its pages stay.
find_program(ICONV iconv REQUIRED)
execute_process(COMMAND ${ICONV} -f CP437 -t UTF-8 ${INPUT}
                OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot convert ${INPUT} to UTF-8: ${error}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
file(WRITE ${OUTPUT}.new "${text}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
