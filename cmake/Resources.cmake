# Resources compiled into each program and found by name at run time: the layout (TFORM1), the
# application icon (MAINICON) and the same at every side that it is shown at (ICONSIDES), and the
# version record (VERSION). Icons and version records are generated at build time from readable
# sources in res/; so is the header generated/ProgramVersion.h, the version as a constant for the
# start-up code.

set(QUORVEL_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${QUORVEL_GENERATED})

# generate_icon(<art file> <output .ico>)
function(generate_icon art output)
    add_custom_command(OUTPUT ${output}
        COMMAND IconCompiler ${art} ${output}
        DEPENDS IconCompiler ${art}
        COMMENT "Drawing ${output}")
endfunction()

# generate_icon_sides(<icon .ico> <output .sides>): the icon at every side, scaled here rather
# than by the program at start.
function(generate_icon_sides icon output)
    add_custom_command(OUTPUT ${output}
        COMMAND IconSidesCompiler ${icon} ${output}
        DEPENDS IconSidesCompiler ${icon}
        COMMENT "Scaling ${icon} to every side")
endfunction()

# generate_version(<description file> <output record> <output header>)
# The header gives the programs the record's version as the constant ProgramVersion.
function(generate_version description output header)
    add_custom_command(OUTPUT ${output} ${header}
        COMMAND VersionCompiler ${description} ${output} ${header}
        DEPENDS VersionCompiler ${description}
        COMMENT "Writing ${output}")
endfunction()

# generate_layout(<layout source> <output> [EMBED <generated files>...])
# Compiles the layout: where it writes <@file> for binary data, the bytes of the generated file of
# that name go in. Messages name the source by its path in the source tree.
function(generate_layout source output)
    cmake_parse_arguments(arg "" "" "EMBED" ${ARGN})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
    add_custom_command(OUTPUT ${output}
        COMMAND LayoutCompiler ${source} ${name} ${output} ${arg_EMBED}
        DEPENDS LayoutCompiler ${source} ${arg_EMBED}
        COMMENT "Compiling ${name}")
endfunction()

# Every icon drawn in res/ and the version record, generated once for all programs and tests.
file(GLOB icon_arts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*.art)
set(generated_files)
foreach(art ${icon_arts})
    get_filename_component(icon_name ${art} NAME_WE)
    generate_icon(${art} ${QUORVEL_GENERATED}/${icon_name}.ico)
    generate_icon_sides(${QUORVEL_GENERATED}/${icon_name}.ico ${QUORVEL_GENERATED}/${icon_name}.sides)
    list(APPEND generated_files ${QUORVEL_GENERATED}/${icon_name}.ico ${QUORVEL_GENERATED}/${icon_name}.sides)
endforeach()
generate_version(${PROJECT_SOURCE_DIR}/res/version.txt ${QUORVEL_GENERATED}/version.bin
    ${QUORVEL_GENERATED}/ProgramVersion.h)
list(APPEND generated_files ${QUORVEL_GENERATED}/version.bin ${QUORVEL_GENERATED}/ProgramVersion.h)
add_custom_target(generated_resources DEPENDS ${generated_files})

# check_layout(<compiled layout> <module>): the build stops unless the layout reads into the main
# window class of <module> as the program reads it at start. The check is a tool linked with the
# module, <module>LayoutCheck, made once for all its programs.
function(check_layout layout module)
    set(check ${module}LayoutCheck)
    if(NOT TARGET ${check})
        add_executable(${check} ${PROJECT_SOURCE_DIR}/tools/LayoutCheck.cpp)
        target_link_libraries(${check} PRIVATE ${module} resource_bundle tool_failure project_options)
        set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    endif()
    # What the toolkit's libraries keep until exit is no leak of the check's, in a sanitizer build.
    add_custom_command(OUTPUT ${layout}.checked
        COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/toolkit-leaks.supp
            $<TARGET_FILE:${check}> ${layout} ${layout}.checked
        DEPENDS ${check} ${layout}
        COMMENT "Checking ${layout} against ${module}'s window class")
endfunction()

# add_program_resources(<target> [MODULE <module>] LAYOUT <source> ICON <name> [LAYOUT_EMBEDS <files>...])
# Gives <target> the resources TFORM1 (the layout), MAINICON (res/<name>.art), ICONSIDES (the same
# at every side) and VERSION. A program names its module, whose window class the layout is then
# checked against; a test program that carries a program's layout leaves that to the program.
function(add_program_resources target)
    cmake_parse_arguments(arg "" "MODULE;LAYOUT;ICON" "LAYOUT_EMBEDS" ${ARGN})
    set(icon ${QUORVEL_GENERATED}/${arg_ICON}.ico)
    set(sides ${QUORVEL_GENERATED}/${arg_ICON}.sides)
    set(version ${QUORVEL_GENERATED}/version.bin)
    set(layout ${QUORVEL_GENERATED}/${target}/TFORM1)
    set(embeds)
    foreach(embed ${arg_LAYOUT_EMBEDS})
        list(APPEND embeds ${QUORVEL_GENERATED}/${embed})
    endforeach()
    generate_layout(${arg_LAYOUT} ${layout} EMBED ${embeds})
    if(arg_MODULE)
        check_layout(${layout} ${arg_MODULE})
        add_custom_target(${target}_layout DEPENDS ${layout} ${layout}.checked)
    else()
        add_custom_target(${target}_layout DEPENDS ${layout})
    endif()
    add_dependencies(${target}_layout generated_resources)
    # Each resource under its own name, as the program looks it up.
    set_source_files_properties(${layout} PROPERTIES QT_RESOURCE_ALIAS TFORM1 GENERATED TRUE)
    set_source_files_properties(${icon} PROPERTIES QT_RESOURCE_ALIAS MAINICON GENERATED TRUE)
    set_source_files_properties(${sides} PROPERTIES QT_RESOURCE_ALIAS ICONSIDES GENERATED TRUE)
    set_source_files_properties(${version} PROPERTIES QT_RESOURCE_ALIAS VERSION GENERATED TRUE)
    # Stored as they are: read at every start, which inflating would only slow (the sides, some
    # hundreds of kilobytes, are then copied as they are, with nothing to inflate or decode).
    qt_add_resources(${target} ${target}_resources PREFIX "/" BASE ${QUORVEL_GENERATED}
        OPTIONS --no-compress FILES ${layout} ${icon} ${sides} ${version})
    add_dependencies(${target} ${target}_layout generated_resources)
endfunction()
