# Builds the Windows Installer package with msitools: wixl makes it from the package description
# (packaging/windows/project1.wxs.in), then msibuild gives the database the Cyrillic code page
# and writes the Russian texts in it, which wixl 0.101 cannot (see the description).
#
#     cmake -DWIXL=... -DMSIBUILD=... -DSOURCE=project1.wxs -DVERSION=1.0.0 -DOUTPUT=project1.msi
#           -DTITLE=... -P make_msi.cmake
#
# Run in the folder of SOURCE: wixl takes the paths in it only relative to the folder it runs in.
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
    if(NOT status EQUAL 0 OR errors MATCHES "CRITICAL|WARNING")
        file(REMOVE ${OUTPUT})
        message(FATAL_ERROR "${ARGV0} failed (${status}):\n${output}${errors}")
    endif()
endfunction()

get_filename_component(work ${OUTPUT} DIRECTORY)
set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})
run(${WIXL} --arch x86 -D Version=${VERSION} -o ${partial} ${SOURCE})

# 1251 is Windows' Cyrillic code page; a table of that name imported sets the database's.
set(codepage_table ${work}/_ForceCodepage.idt)
file(WRITE ${codepage_table} "\r\n\r\n1251\t_ForceCodepage\r\n")
run(${MSIBUILD} ${partial} -i ${codepage_table})
file(REMOVE ${codepage_table})

set(downgrade "Уже установлена более поздняя версия программы «${TITLE}».")
foreach(update
        "`Property` SET `Value` = '${TITLE}' WHERE `Property` = 'ProductName'"
        "`Shortcut` SET `Name` = '${TITLE}', `Description` = '${TITLE}' WHERE `Shortcut` = 'StartMenuShortcut'"
        "`LaunchCondition` SET `Description` = '${downgrade}' WHERE `Description` = 'PROJECT1_DOWNGRADE_MESSAGE'")
    run(${MSIBUILD} ${partial} -q "UPDATE ${update}")
endforeach()
file(RENAME ${partial} ${OUTPUT})
