# Compiles the Windows resource script with MinGW's windres and checks what it holds: six icon
# images in one icon group and the manifest, which must be well-formed and ask for the common
# controls 6.0 and the invoker's execution level.
#
#     cmake -DRC=... -DMANIFEST=... -DWORK_DIR=... -P windows_resources_test.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
# windres preprocesses the script; the host's preprocessor serves, as the script includes nothing.
execute_process(
    COMMAND x86_64-w64-mingw32-windres --preprocessor=cpp ${RC} -O res -o ${WORK_DIR}/project1.res
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres failed:\n${errors}")
endif()
execute_process(
    COMMAND x86_64-w64-mingw32-windres -i ${WORK_DIR}/project1.res -O rc
    RESULT_VARIABLE status OUTPUT_VARIABLE listing)
string(REGEX MATCHALL "\n[0-9]+ 3 /\\* RT_ICON \\*/" icons "${listing}")
string(REGEX MATCHALL "\n\"IDI_APPLICATION_ICON\" 14 /\\* RT_GROUP_ICON \\*/" groups "${listing}")
string(REGEX MATCHALL "\n1 24 /\\* RT_MANIFEST \\*/" manifests "${listing}")
list(LENGTH icons iconCount)
list(LENGTH groups groupCount)
list(LENGTH manifests manifestCount)
if(NOT iconCount EQUAL 6 OR NOT groupCount EQUAL 1 OR NOT manifestCount EQUAL 1)
    message(FATAL_ERROR "expected 6 icons, 1 icon group and 1 manifest; found ${iconCount}, ${groupCount}, ${manifestCount}")
endif()

execute_process(COMMAND xmllint --noout ${MANIFEST} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the manifest is not well-formed XML:\n${errors}")
endif()
foreach(query
        "//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity' and @name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0']"
        "//*[local-name()='requestedExecutionLevel' and @level='asInvoker']")
    execute_process(COMMAND xmllint --xpath "count(${query})" ${MANIFEST} OUTPUT_VARIABLE count)
    string(STRIP "${count}" count)
    if(NOT count STREQUAL "1")
        message(FATAL_ERROR "the manifest lacks ${query}")
    endif()
endforeach()
message(STATUS "Windows resources: fine")
