# Installs the build into an empty folder and checks that the tree holds what a desktop needs,
# and that the launcher and the metainfo pass their validators.
#
#     cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... "-DICON_SIZES=256;128;..." [-DLINTIAN_OVERRIDES=PATH]
#           -P install_test.cmake
#
# LINTIAN_OVERRIDES is the path of lintian's overrides below the prefix, where the build installs them.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/usr
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
    usr/bin/project1
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/man/man1/project1.1.gz
    usr/share/doc/project1/copyright
    usr/share/doc/project1/changelog.gz)
if(LINTIAN_OVERRIDES)
    list(APPEND expected usr/${LINTIAN_OVERRIDES})
endif()
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${WORK_DIR}/${path})
        message(FATAL_ERROR "the installed tree lacks ${path}")
    endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "the installed tree holds more than expected:\n${installed}")
endif()

set(desktop_file ${WORK_DIR}/usr/share/applications/${APP_ID}.desktop)
execute_process(COMMAND desktop-file-validate ${desktop_file} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate failed:\n${out}")
endif()

# Every error and warning fails, but one that newer validators (AppStream 1.0) give is no fault
# here: a missing homepage, as the program has none.
set(tolerated url-homepage-missing)
set(metainfo ${WORK_DIR}/usr/share/metainfo/${APP_ID}.metainfo.xml)
execute_process(COMMAND appstreamcli validate --no-net --pedantic ${metainfo}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    string(REGEX MATCHALL "(^|\n)[EW]: [^:\n]+:[^:\n]*: [a-z0-9-]+" faults "${out}")
    set(untolerated "")
    foreach(fault IN LISTS faults)
        string(REGEX REPLACE ".*: " "" tag "${fault}")
        list(FIND tolerated ${tag} index)
        if(index EQUAL -1)
            list(APPEND untolerated ${tag})
        endif()
    endforeach()
    if(untolerated OR NOT faults)
        message(FATAL_ERROR "appstreamcli validate failed:\n${out}")
    endif()
endif()
message(STATUS "installed tree and validators: fine")
