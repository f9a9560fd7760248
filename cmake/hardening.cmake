# Release builds for Linux are hardened the way Debian builds its own packages: a
# position-independent executable, fortified C library calls, a stack protector, and full RELRO
# with immediate binding. Our targets get it through project1_options.
add_library(project1_hardening INTERFACE)
set(hardened $<AND:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,$<PLATFORM_ID:Linux>>)
# AddressSanitizer replaces the checked C library calls with its own.
set(fortified $<AND:${hardened},$<NOT:$<BOOL:${PROJECT1_SANITIZE}>>>)
# -fPIC, not -fPIE: Qt built with reduced relocations needs it, or the executable gets copies of
# Qt's meta-objects and qobject_cast fails.
target_compile_options(project1_hardening INTERFACE
    $<${hardened}:-fPIC -fstack-protector-strong>
    # The toolchain may define its own level already.
    $<${fortified}:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
target_link_options(project1_hardening INTERFACE
    $<${hardened}:-Wl,-z,relro -Wl,-z,now>
    $<$<AND:${hardened},$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-pie>)
