# GoogleTest for the tests. Debian's prebuilt library fits only its own compiler and C++
# library; for another (libc++, MinGW-w64) it is built here from the sources given in
# PROJECT1_GTEST_SOURCES, such as Debian's /usr/src/googletest.
set(PROJECT1_GTEST_SOURCES "" CACHE PATH "GoogleTest sources to build instead of the installed library")
if(PROJECT1_GTEST_SOURCES)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${PROJECT1_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()

# Under an emulator (Wine), its first start is slow: it is made to happen before anything links
# GoogleTest, so that listing a program's tests at build time does not run into its time limit.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_custom_target(emulator_ready COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} VERBATIM)
    foreach(library gtest gtest_main)
        if(TARGET ${library})
            add_dependencies(${library} emulator_ready)
        endif()
    endforeach()
endif()
