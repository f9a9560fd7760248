# GoogleTest built from its sources by Emscripten, for the core's own tests to run under node.
set(PROJECT1_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, to build for WebAssembly")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${PROJECT1_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Every test program built on GoogleTest here is a node program that ends with its tests' status.
# Node's own fetch() cannot read the module from a file, so the module is compiled synchronously.
target_link_options(gtest_main INTERFACE
    -sENVIRONMENT=node
    -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    # The tests keep whole fields on the stack. Emscripten gave 5 MB of stack before 3.1.27 and
    # gives 64 KB since; 1 MB holds them on either.
    -sTOTAL_STACK=1MB)
