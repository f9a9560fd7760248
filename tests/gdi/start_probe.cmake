# Runs the GDI probe once on an empty input, which makes Wine create its prefix. Wine's server
# outlives the probe by a few seconds and inherits its output: files, not CTest's pipes, keep the
# test from waiting for it.
set(log ${CMAKE_CURRENT_BINARY_DIR}/gdi_probe_starts.log)
execute_process(COMMAND ${WINE} ${PROBE} INPUT_FILE /dev/null OUTPUT_FILE ${log} ERROR_FILE ${log}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(READ ${log} said)
    message(FATAL_ERROR "The GDI probe did not run under Wine: ${result}\n${said}")
endif()
