# Installs the build into an empty folder and checks that the tree holds what a desktop needs,
# and that the launcher and the metainfo pass their validators.
#
#     cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... "-DICON_SIZES=256;128;..." -P install_test.cmake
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

# Newer validators (AppStream 1.0) warn of two things that are no fault here, so they are shown
# as information where the validator knows them: the name's length, which it counts in bytes
# (the Cyrillic name is 29 letters, 55 bytes), and a missing homepage: the program has none.
set(metainfo ${WORK_DIR}/usr/share/metainfo/${APP_ID}.metainfo.xml)
set(appstream_overrides "")
foreach(tag component-name-too-long url-homepage-missing)
    execute_process(COMMAND appstreamcli validate --no-net --override=${tag}=info ${metainfo}
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT out MATCHES "not recognized")
        list(APPEND appstream_overrides --override=${tag}=info)
    endif()
endforeach()

foreach(check
        "desktop-file-validate;${WORK_DIR}/usr/share/applications/${APP_ID}.desktop"
        "appstreamcli;validate;--no-net;--pedantic;${appstream_overrides};${metainfo}")
    execute_process(COMMAND ${check} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${check} failed:\n${out}")
    endif()
endforeach()
message(STATUS "installed tree and validators: fine")
