# cmake -DPAGE=file.1 -P check_man_page.cmake: renders a manual page with groff's every
# warning on, for the terminal and for print, and fails on any message (groff itself exits 0
# after a warning).
find_program(GROFF groff REQUIRED)
foreach(device utf8 ps)
  execute_process(
    COMMAND ${GROFF} -t -man -ww -z -T${device} ${PAGE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT "${output}${errors}" STREQUAL "")
    message(FATAL_ERROR "groff -T${device} on ${PAGE} (exit ${result}):\n${output}${errors}")
  endif()
endforeach()
# man-db formats at the reader's width and reports lines it cannot break.
find_program(MAN man)
if(MAN)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8 ${MAN} --warnings -l ${PAGE}
    RESULT_VARIABLE result
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT "${errors}" STREQUAL "")
    message(FATAL_ERROR "man --warnings on ${PAGE} (exit ${result}):\n${errors}")
  endif()
  # Every line of text and tables fits the 80 columns it was formatted for (a table row that
  # cannot be broken would not); the C locale keeps one byte per character. The examples are
  # verbatim and left out: a crontab line cannot be broken.
  file(READ ${PAGE} source)
  string(REGEX REPLACE "\n\\.EX\n[^\n]*(\n[^.][^\n]*|\n\\.[^E][^\n]*|\n\\.E[^E][^\n]*)*\n\\.EE"
                       "" prose "${source}")
  get_filename_component(name ${PAGE} NAME)
  set(prose_page ${CMAKE_CURRENT_BINARY_DIR}/${name}.prose)
  file(WRITE ${prose_page} "${prose}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C ${MAN} -l ${prose_page}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE rendered
    ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "man -l ${PAGE} at 80 columns: exit ${result}")
  endif()
  # A list of lines: the list separator ";" and the brackets that would hold it together made
  # harmless first.
  string(REPLACE ";" "," rendered "${rendered}")
  string(REPLACE "[" "(" rendered "${rendered}")
  string(REPLACE "]" ")" rendered "${rendered}")
  string(REPLACE "\n" ";" lines "${rendered}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" width)
    if(width GREATER 80)
      message(FATAL_ERROR "man -l ${PAGE} at 80 columns: a line of ${width}:\n${line}")
    endif()
  endforeach()
endif()
