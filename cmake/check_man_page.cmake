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
endif()
