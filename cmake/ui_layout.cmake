# The window's layout as tools/ui_layout.py writes it from the layout file, in a form the
# editions and their tests read: the program is built from the same file that a test reads.

# A custom command that writes the layout in FORMAT (cpp or json) into FILE.
function(project1_write_layout format file)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    # Ninja makes an output's folder itself; Make does not.
    cmake_path(GET file PARENT_PATH folder)
    add_custom_command(
        OUTPUT ${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/ui_layout.py ${PROJECT1_FORM}
                --format ${format} --output ${file}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/ui_layout.py ${PROJECT1_FORM}
        COMMENT "Writing the window's layout as ${format}"
        VERBATIM)
endfunction()

# The C++ header (unit1_layout.h, namespace layout), for a target of its own.
#
#     project1_layout_header(TARGET)
function(project1_layout_header target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_layout)
    project1_write_layout(cpp ${folder}/unit1_layout.h)
    target_sources(${target} PRIVATE ${folder}/unit1_layout.h)
    target_include_directories(${target} PRIVATE ${folder})
endfunction()

# JSON, for the page and its tests, in FILE: a target that depends on FILE has it made.
#
#     project1_layout_json(FILE)
function(project1_layout_json file)
    project1_write_layout(json ${file})
endfunction()
