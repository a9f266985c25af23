# Checks the layering of the source folders: every #include of a source file
# may name only a header of its own folder or of a folder its row below
# allows. Run by CTest:
#   cmake -DSOURCE_DIR=<source tree> -P includerules.cmake
# Fails, naming each offending line, when a file breaks the rules.

# The one table of the rules: folder, then the other folders it may include.
set(ALLOWED_frame)
set(ALLOWED_link frame)
set(ALLOWED_display frame)
set(ALLOWED_operations frame link display)
set(ALLOWED_chart frame link display operations)
set(ALLOWED_app frame link display operations chart)
set(FOLDERS frame link display operations chart app)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(violations 0)
set(checked 0)
foreach(folder ${FOLDERS})
    file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
            # The header as the compiler finds it: beside the including file
            # first, then from the top of the tree.
            if(EXISTS "${SOURCE_DIR}/${folder}/${header}")
                get_filename_component(target "${SOURCE_DIR}/${folder}/${header}" ABSOLUTE)
            elseif(EXISTS "${SOURCE_DIR}/${header}")
                get_filename_component(target "${SOURCE_DIR}/${header}" ABSOLUTE)
            else()
                continue()   # a Qt or system header, or a generated file
            endif()
            file(RELATIVE_PATH relative "${SOURCE_DIR}" "${target}")
            string(REGEX MATCH "^[^/]+" used "${relative}")
            if(used STREQUAL folder)
                continue()
            endif()
            list(FIND ALLOWED_${folder} "${used}" found)
            if(found EQUAL -1)
                file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
                message(SEND_ERROR "${name}: ${folder}/ may not include ${relative} (allowed: ${folder} ${ALLOWED_${folder}})")
                math(EXPR violations "${violations} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no source files found under ${SOURCE_DIR}")
endif()
if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include line(s) break the folder layering")
endif()
message(STATUS "${checked} files keep the folder layering")
