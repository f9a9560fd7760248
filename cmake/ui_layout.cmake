# The window's layout as the C++ header that tools/ui_layout.py writes from the layout file
# (unit1_layout.h, namespace layout), for a target of its own: a test reads the layout that the
# program is built from, from the same file.
#
#     project1_layout_header(TARGET)
function(project1_layout_header target)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_layout)
    set(header ${folder}/unit1_layout.h)
    add_custom_command(
        OUTPUT ${header}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/ui_layout.py ${PROJECT1_FORM}
                --format cpp --output ${header}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/ui_layout.py ${PROJECT1_FORM}
        COMMENT "Generating the window's layout for ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${header})
    target_include_directories(${target} PRIVATE ${folder})
endfunction()

# The same layout as JSON, for the page and its tests, in the file given (FILE), which a custom
# command makes: a target that depends on FILE has it made.
#
#     project1_layout_json(FILE)
function(project1_layout_json file)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_custom_command(
        OUTPUT ${file}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/ui_layout.py ${PROJECT1_FORM}
                --format json --output ${file}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/ui_layout.py ${PROJECT1_FORM}
        COMMENT "Writing the window's layout as JSON"
        VERBATIM)
endfunction()
