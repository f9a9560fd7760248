# Started where no display can be reached, the program must say so in one line and fail cleanly.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${PROGRAM}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 30)
string(STRIP "${errors}" errors)
string(REGEX MATCHALL "\n" newlines "${errors}")
list(LENGTH newlines extraLines)
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "expected exit status 1, got '${status}'; stderr:\n${errors}")
endif()
if(NOT extraLines EQUAL 0 OR NOT errors MATCHES "display")
    message(FATAL_ERROR "expected one line about the display on stderr, got:\n${errors}")
endif()
message(STATUS "${errors}")
