# Compiles the Windows resource script with MinGW's windres and checks what it holds: six icon
# images in one icon group, the version information and the manifest, which must be well-formed,
# ask for the common controls 6.0 and the invoker's execution level, declare per-monitor DPI
# awareness with the system's as the fallback, and name the Windows versions from Vista to 11.
#
#     cmake -DRC=... -DMANIFEST=... -DWORK_DIR=... -P windows_resources_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/resource_listing.cmake)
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
expect_icons_and_manifest("${listing}")

execute_process(COMMAND xmllint --noout ${MANIFEST} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the manifest is not well-formed XML:\n${errors}")
endif()
foreach(query
        "//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity' and @name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0']"
        "//*[local-name()='requestedExecutionLevel' and @level='asInvoker']"
        "//*[local-name()='dpiAware' and namespace-uri()='http://schemas.microsoft.com/SMI/2005/WindowsSettings' and text()='true/pm']"
        "//*[local-name()='dpiAwareness' and namespace-uri()='http://schemas.microsoft.com/SMI/2016/WindowsSettings' and text()='PerMonitorV2, PerMonitor']"
        "//*[local-name()='supportedOS' and @Id='{e2011457-1546-43c5-a5fe-008deee3d3f0}']"
        "//*[local-name()='supportedOS' and @Id='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}']")
    execute_process(COMMAND xmllint --xpath "count(${query})" ${MANIFEST} OUTPUT_VARIABLE count)
    string(STRIP "${count}" count)
    if(NOT count STREQUAL "1")
        message(FATAL_ERROR "the manifest lacks ${query}")
    endif()
endforeach()
message(STATUS "Windows resources: fine")
