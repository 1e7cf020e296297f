# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a .tar.gz of the source tree SOURCE as committed (git archive), or of its
# folders as they stand when it is not a git checkout.
find_program(GIT git)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
if(GIT AND EXISTS "${SOURCE}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE}" archive --format=tar.gz --prefix=zorvan/
                          -o "${OUTPUT}.new" HEAD
                  RESULT_VARIABLE status)
  if(status EQUAL 0)
    file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUTPUT}.new")
    return()
  endif()
endif()
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
list(FILTER entries EXCLUDE REGEX "^(build.*|\\..*|node_modules)$")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf "${OUTPUT}.new" ${entries}
                WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot archive the source into ${OUTPUT}")
endif()
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
