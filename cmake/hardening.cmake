# Release builds for Linux are hardened the way Debian builds its own packages. Where Debian's
# dpkg-buildflags is there, the flags are those it adds for all its hardening features
# (hardening=+all), so that each release gets its own set: Debian 13, for one, adds stack clash
# protection and control-flow protection. Elsewhere the build falls back to the set that every
# Debian release has: a stack protector, fortified C library calls, and full RELRO with immediate
# binding. Either way the executable is position-independent. Our targets get it through
# project1_options.
add_library(project1_hardening INTERFACE)
set(hardened $<AND:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<PLATFORM_ID:Linux>>)
# AddressSanitizer replaces the checked C library calls with its own.
set(fortified $<AND:${hardened},$<NOT:$<BOOL:${PROJECT1_SANITIZE}>>>)

# The flags that dpkg-buildflags gives for KIND (CXXFLAGS, CPPFLAGS or LDFLAGS) with all hardening
# features on and not with all off: the hardening alone, without its optimisation and debugging
# flags, which the build type chooses.
function(project1_debian_hardening kind result)
    foreach(features IN ITEMS +all -all)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
                    ${PROJECT1_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${status}")
        endif()
        separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
    endforeach()
    set(only ${flags_+all})
    if(flags_-all)
        list(REMOVE_ITEM only ${flags_-all})
    endif()
    set(${result} ${only} PARENT_SCOPE)
endfunction()

find_program(PROJECT1_DPKG_BUILDFLAGS dpkg-buildflags)
if(PROJECT1_DPKG_BUILDFLAGS AND CMAKE_SYSTEM_NAME STREQUAL Linux)
    project1_debian_hardening(CXXFLAGS compile_flags)
    project1_debian_hardening(CPPFLAGS fortify_flags)
    project1_debian_hardening(LDFLAGS link_flags)
    list(JOIN compile_flags " " shown)
    list(JOIN fortify_flags " " shown_fortify)
    list(JOIN link_flags " " shown_link)
    message(STATUS "Hardening of release builds, from dpkg-buildflags: ${shown} ${shown_fortify} ${shown_link}")
else()
    set(compile_flags -fstack-protector-strong)
    set(fortify_flags -D_FORTIFY_SOURCE=2)
    set(link_flags -Wl,-z,relro -Wl,-z,now)
endif()
# The toolchain may define its own level of fortification already.
if(fortify_flags MATCHES "-D_FORTIFY_SOURCE")
    list(PREPEND fortify_flags -U_FORTIFY_SOURCE)
endif()

# -fPIC, not -fPIE: Qt built with reduced relocations needs it, or the executable gets copies of
# Qt's meta-objects and qobject_cast fails.
target_compile_options(project1_hardening INTERFACE
    "$<${hardened}:-fPIC;${compile_flags}>"
    "$<${fortified}:${fortify_flags}>")
target_link_options(project1_hardening INTERFACE
    "$<${hardened}:${link_flags}>"
    $<$<AND:${hardened},$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-pie>)
