# Runs the GDI probe once on an empty input, which makes Wine create its prefix.
execute_process(COMMAND ${WINE} ${PROBE} INPUT_FILE /dev/null RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The GDI probe did not run under Wine: ${result}")
endif()
