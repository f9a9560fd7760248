# Builds the Windows Installer package with msitools: wixl makes it from the package description
# (packaging/windows/project1.wxs.in), then msibuild gives the database the Cyrillic code page,
# writes the Russian texts in it, which wixl 0.101 cannot (see the description), and adds what
# wixl has no words for: the program's file version, the install location for the installed
# programs list, and the program closed before an upgrade replaces it.
#
#     cmake -DWIXL=... -DMSIBUILD=... -DPYTHON=... -DSOURCE=project1.wxs -DVERSION=1.0.0
#           -DFILE_VERSION=1.0.0.0 -DUPGRADE_CODE=... -DPROGRAM=project1.exe -DICON=project1.ico
#           -DCLOSE_RUNNING=close_running.dll -DOUTPUT=project1.msi -DTITLE=... -DSUBJECT=...
#           -DPUBLISHER=... -P make_msi.cmake
#
# Run in the folder of SOURCE: wixl takes the paths in it only relative to the folder it runs in.
#
# The same sources make the same bytes: the product code is named after the version (a rebuild
# of one version is the same product), the package code after the package's contents, and every
# time in the package is SOURCE_DATE_EPOCH, the time of the commit, where it is set.
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
    if(NOT status EQUAL 0 OR errors MATCHES "CRITICAL|WARNING")
        file(REMOVE ${OUTPUT})
        message(FATAL_ERROR "${ARGV0} failed (${status}):\n${output}${errors}")
    endif()
endfunction()

get_filename_component(work ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME)
set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    string(TIMESTAMP epoch "%s" UTC)
endif()
# The cabinet keeps each file's time: the files go in as copies of that time, in the folder
# that the description names them from.
set(staged ${OUTPUT}.files)
file(REMOVE_RECURSE ${staged})
file(MAKE_DIRECTORY ${staged})
file(COPY_FILE ${PROGRAM} ${staged}/project1.exe)
file(COPY_FILE ${ICON} ${staged}/project1.ico)
file(COPY_FILE ${CLOSE_RUNNING} ${staged}/close_running.dll)
run(touch -d @${epoch} ${staged}/project1.exe ${staged}/project1.ico ${staged}/close_running.dll)
file(RELATIVE_PATH program_file ${CMAKE_CURRENT_BINARY_DIR} ${staged}/project1.exe)
file(RELATIVE_PATH icon_file ${CMAKE_CURRENT_BINARY_DIR} ${staged}/project1.ico)
file(RELATIVE_PATH close_running_file ${CMAKE_CURRENT_BINARY_DIR} ${staged}/close_running.dll)

string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "project1 ${VERSION}" TYPE SHA1 UPPER)
file(SHA256 ${PROGRAM} program_hash)
file(SHA256 ${ICON} icon_hash)
file(SHA256 ${SOURCE} source_hash)
file(SHA256 ${CLOSE_RUNNING} close_running_hash)
string(UUID package_code NAMESPACE ${UPGRADE_CODE}
    NAME "project1 ${VERSION} ${program_hash} ${icon_hash} ${source_hash} ${close_running_hash}" TYPE SHA1 UPPER)
run(${WIXL} --arch x86 -D Version=${VERSION} -D ProductCode=${product_code} -D UpgradeCode=${UPGRADE_CODE}
    -D ProgramFile=${program_file} -D IconFile=${icon_file} -D CloseRunningFile=${close_running_file}
    -o ${partial} ${SOURCE})
file(REMOVE_RECURSE ${staged})

# 1251 is Windows' Cyrillic code page; a table of that name imported sets the database's.
set(codepage_table ${work}/${name}_ForceCodepage.idt)
file(WRITE ${codepage_table} "\r\n\r\n1251\t_ForceCodepage\r\n")
run(${MSIBUILD} ${partial} -i ${codepage_table})
file(REMOVE ${codepage_table})

# The summary: a Russian package for 32-bit Windows (the template), named by its product and
# publisher, with its package code.
# (Run here, not through run(), which would split the template at its semicolon.)
execute_process(COMMAND ${MSIBUILD} ${partial} -s ${SUBJECT} ${PUBLISHER} "Intel;1049" "{${package_code}}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msibuild could not write the summary (${status})")
endif()

set(downgrade "Уже установлена более поздняя версия программы «${TITLE}».")
# 51: sets a property; 1 + 64: calls a function of a DLL of the Binary table and goes on whatever
# it returns. close_running (windows/close_running.cpp) asks each window of the program to close
# (WM_CLOSE), as its close box does, and waits until the program has ended, so that an upgrade or
# removal replaces no program that is running; it says in the log what became of it. The install
# location is the folder that the costing has settled on. AppSearch, which finds the folder of an
# earlier installation, would replace one given on the command line: that is kept before it and
# put back after, in both sequences.
set(sequenced)
foreach(sequence InstallUISequence InstallExecuteSequence)
    list(APPEND sequenced
        "INSERT INTO `${sequence}` (`Action`, `Condition`, `Sequence`) VALUES ('KeepGivenFolder', 'INSTALLDIR', 49)"
        "INSERT INTO `${sequence}` (`Action`, `Condition`, `Sequence`) VALUES ('UseGivenFolder', 'GIVEN_INSTALLDIR', 51)")
endforeach()
foreach(update
        "UPDATE `Property` SET `Value` = '${TITLE}' WHERE `Property` = 'ProductName'"
        "UPDATE `Shortcut` SET `Name` = '${TITLE}', `Description` = '${TITLE}' WHERE `Shortcut` = 'StartMenuShortcut'"
        "UPDATE `LaunchCondition` SET `Description` = '${downgrade}' WHERE `Description` = 'PROJECT1_DOWNGRADE_MESSAGE'"
        "UPDATE `File` SET `Version` = '${FILE_VERSION}' WHERE `File` = 'project1.exe'"
        "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SetInstallLocation', 51, 'ARPINSTALLLOCATION', '[INSTALLDIR]')"
        "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('SetInstallLocation', '', 1001)"
        "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('CloseProgram', 65, 'close_running', 'CloseRunning')"
        "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('CloseProgram', 'WIX_UPGRADE_DETECTED OR REMOVE~=\"ALL\"', 1399)"
        "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('KeepGivenFolder', 51, 'GIVEN_INSTALLDIR', '[INSTALLDIR]')"
        "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('UseGivenFolder', 51, 'INSTALLDIR', '[GIVEN_INSTALLDIR]')"
        ${sequenced})
    run(${MSIBUILD} ${partial} -q "${update}")
endforeach()
run(${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/msi_summary_time.py ${partial} ${epoch})
file(RENAME ${partial} ${OUTPUT})
