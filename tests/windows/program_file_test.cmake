# Checks the Windows program as shipped: a 32-bit x86 GUI executable under 1 MB that imports only
# DLLs of Windows itself, and whose resources are exactly those of the resource script: the icon
# in six sizes and the manifest.
#
#     cmake -DPROGRAM=... -DRC=... -DWINDRES=... -DOBJDUMP=... -DWORK_DIR=... -P program_file_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/resource_listing.cmake)
file(MAKE_DIRECTORY ${WORK_DIR})

file(SIZE ${PROGRAM} size)
if(size GREATER_EQUAL 1048576)
    message(FATAL_ERROR "the program is ${size} bytes, not under 1 MB")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${PROGRAM}")
endif()
if(NOT headers MATCHES "file format pei-i386" OR NOT headers MATCHES "Subsystem[ \t]+00000002")
    message(FATAL_ERROR "not a 32-bit x86 GUI program:\n${headers}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(windows_dlls kernel32.dll user32.dll gdi32.dll comctl32.dll ole32.dll oleaut32.dll oleacc.dll msvcrt.dll)
foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST windows_dlls)
        message(FATAL_ERROR "the program imports ${dll}, which is not one of Windows' own DLLs")
    endif()
endforeach()

# Resources, listed as a resource script: those of the program and those the script compiles to,
# without the memory flags that only the compiler's listing writes.
function(list_resources input output)
    execute_process(COMMAND ${WINDRES} -i ${input} -O rc OUTPUT_VARIABLE listing RESULT_VARIABLE status
        ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "windres cannot read ${input}:\n${errors}")
    endif()
    string(REGEX REPLACE " (MOVEABLE|PURE|DISCARDABLE|FIXED|IMPURE|PRELOAD|LOADONCALL)" "" listing "${listing}")
    set(${output} "${listing}" PARENT_SCOPE)
endfunction()
execute_process(COMMAND ${WINDRES} --preprocessor=cpp ${RC} -O res -o ${WORK_DIR}/project1.res
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres failed on ${RC}:\n${errors}")
endif()
list_resources(${PROGRAM} carried)
list_resources(${WORK_DIR}/project1.res expected)
if(NOT carried STREQUAL expected)
    file(WRITE ${WORK_DIR}/carried.rc "${carried}")
    file(WRITE ${WORK_DIR}/expected.rc "${expected}")
    message(FATAL_ERROR "the program's resources differ from ${RC}: compare ${WORK_DIR}/carried.rc and expected.rc")
endif()
expect_icons_and_manifest("${carried}")
message(STATUS "${PROGRAM}: ${size} bytes, imports ${imports}; resources as in ${RC}")
