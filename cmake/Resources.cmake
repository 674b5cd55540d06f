# Resources compiled into each program and found by name at run time: the layout (TFORM1), the
# application icon (MAINICON) and the version record (VERSION). Icons and version records are
# generated at build time from readable sources in res/; so is the header generated/ProgramVersion.h,
# the version as a constant for the start-up code.

set(QUORVEL_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${QUORVEL_GENERATED})

# generate_icon(<art file> <output .ico>)
function(generate_icon art output)
    add_custom_command(OUTPUT ${output}
        COMMAND IconCompiler ${art} ${output}
        DEPENDS IconCompiler ${art}
        COMMENT "Drawing ${output}")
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
    list(APPEND generated_files ${QUORVEL_GENERATED}/${icon_name}.ico)
endforeach()
generate_version(${PROJECT_SOURCE_DIR}/res/version.txt ${QUORVEL_GENERATED}/version.bin
    ${QUORVEL_GENERATED}/ProgramVersion.h)
list(APPEND generated_files ${QUORVEL_GENERATED}/version.bin ${QUORVEL_GENERATED}/ProgramVersion.h)
add_custom_target(generated_resources DEPENDS ${generated_files})

# add_program_resources(<target> LAYOUT <source> ICON <name> [LAYOUT_EMBEDS <files>...])
# Gives <target> the resources TFORM1 (the layout), MAINICON (res/<name>.art) and VERSION.
function(add_program_resources target)
    cmake_parse_arguments(arg "" "LAYOUT;ICON" "LAYOUT_EMBEDS" ${ARGN})
    set(icon ${QUORVEL_GENERATED}/${arg_ICON}.ico)
    set(version ${QUORVEL_GENERATED}/version.bin)
    set(layout ${QUORVEL_GENERATED}/${target}/TFORM1)
    set(embeds)
    foreach(embed ${arg_LAYOUT_EMBEDS})
        list(APPEND embeds ${QUORVEL_GENERATED}/${embed})
    endforeach()
    generate_layout(${arg_LAYOUT} ${layout} EMBED ${embeds})
    add_custom_target(${target}_layout DEPENDS ${layout})
    add_dependencies(${target}_layout generated_resources)
    # Each resource under its own name, as the program looks it up.
    set_source_files_properties(${layout} PROPERTIES QT_RESOURCE_ALIAS TFORM1 GENERATED TRUE)
    set_source_files_properties(${icon} PROPERTIES QT_RESOURCE_ALIAS MAINICON GENERATED TRUE)
    set_source_files_properties(${version} PROPERTIES QT_RESOURCE_ALIAS VERSION GENERATED TRUE)
    # Stored as they are: a few kilobytes, read at every start, that inflating would only slow.
    qt_add_resources(${target} ${target}_resources PREFIX "/" BASE ${QUORVEL_GENERATED}
        OPTIONS --no-compress FILES ${layout} ${icon} ${version})
    add_dependencies(${target} ${target}_layout generated_resources)
endfunction()
