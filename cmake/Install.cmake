# What `cmake --install` puts where, by the GNU directory names: both programs, and for each its
# command, desktop entry, icon in every size of the icon theme, AppStream metainfo and manual
# page; the user's README with its pictures and the package's copyright (which holds the licence)
# and change log in the package's documentation folder. Everything installed that is not a source
# file is generated at build time, so an install only copies.
#
# The commands are named as a distribution names them: lower case, and with the project's name
# in front of a generic one, since every user's command path holds them (`Nothing` would stand
# for any program at all). They lead to the programs themselves, which keep their own names in
# the project's folder of programs (libexec/quorvel/): the application's title, which the
# programs take from their file's name, stays "Quorvel" and "Nothing".

include(GNUInstallDirs)

set(QUORVEL_PACKAGE quorvel)
set(QUORVEL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${QUORVEL_PACKAGE})
set(install_generated ${CMAKE_BINARY_DIR}/install-files)
file(MAKE_DIRECTORY ${install_generated})

# gzip_file(<source> <output>): compressed as Debian wants documentation, without a time stamp
# so that the same source always gives the same bytes.
function(gzip_file source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${output}")
endfunction()

# Where the metainfo's screenshots are found: a release's source tree as the project's site
# publishes it, under the release's version, so that a catalogue made from an older release keeps
# showing that release's pictures, and the pictures' paths are their paths in the source tree
# (doc/screenshots/). The metainfo format asks for a web address, never a file of the package.
set(QUORVEL_RELEASE_URL https://quorvel.org/releases/${PROJECT_VERSION})

# install_program(<target> <command> <id> <art name>): the program, its command and what a
# desktop needs to show it.
function(install_program target command id art)
    set(programs ${CMAKE_INSTALL_LIBEXECDIR}/${QUORVEL_PACKAGE})
    install(TARGETS ${target} RUNTIME DESTINATION ${programs})
    # A stripped install (the package's) also drops the compiler's name and version in .comment,
    # as Debian's own packaging does; CMake's strip keeps them.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${programs}/${target}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${programs}/${target})
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK ${link_target} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${command}\" SYMBOLIC)")
    install(FILES ${PROJECT_SOURCE_DIR}/res/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    configure_file(${PROJECT_SOURCE_DIR}/res/${id}.metainfo.xml.in ${install_generated}/${id}.metainfo.xml @ONLY)
    install(FILES ${install_generated}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(outputs)
    # The sizes below the art's, drawn apart so that each reads at its size (DrawnIconSides).
    foreach(side 16 24 48)
        set(small_art ${PROJECT_SOURCE_DIR}/res/icons/${art}-${side}.art)
        set(png ${install_generated}/icons/${side}/${id}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${install_generated}/icons/${side}
            COMMAND IconThemeCompiler --art ${small_art} ${png} ${side}
            DEPENDS IconThemeCompiler ${small_art}
            COMMENT "Drawing the ${side}-pixel icon of ${target}")
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
        list(APPEND outputs ${png})
    endforeach()
    # The sizes that the programs show their icons at (IconSides); the tool refuses any other.
    foreach(side 32 64 128 256)
        set(png ${install_generated}/icons/${side}/${id}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${install_generated}/icons/${side}
            COMMAND IconThemeCompiler ${QUORVEL_GENERATED}/${art}.ico ${png} ${side}
            DEPENDS IconThemeCompiler ${QUORVEL_GENERATED}/${art}.ico
            COMMENT "Drawing the ${side}-pixel icon of ${target}")
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
        list(APPEND outputs ${png})
    endforeach()

    set(manual ${install_generated}/${command}.1.gz)
    gzip_file(${PROJECT_SOURCE_DIR}/res/${command}.1 ${manual})
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    add_custom_target(${target}_install_files ALL DEPENDS ${outputs} ${manual})
    add_dependencies(${target}_install_files generated_resources)
endfunction()

install_program(Quorvel quorvel org.quorvel.Quorvel flask)
install_program(Nothing quorvel-nothing org.quorvel.Nothing skyline)

configure_file(${PROJECT_SOURCE_DIR}/res/changelog.in ${install_generated}/changelog @ONLY)
gzip_file(${install_generated}/changelog ${install_generated}/changelog.gz)
# The user's README (doc/user/README.md; the one at the top of the tree is for those who build
# the programs) with its pictures beside it, in screenshots/, which the installed copy links there.
set(installed_readme ${install_generated}/README.md)
add_custom_command(OUTPUT ${installed_readme}
    COMMAND sed "s|(\\.\\./screenshots/|(screenshots/|g" ${PROJECT_SOURCE_DIR}/doc/user/README.md > ${installed_readme}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/user/README.md
    COMMENT "Linking the installed README to its pictures"
    VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${install_generated}/changelog.gz ${installed_readme})
# The licence is the copyright file's; LICENSE, the same terms, stays in the source tree.
install(FILES
    ${installed_readme}
    ${PROJECT_SOURCE_DIR}/res/copyright
    ${install_generated}/changelog.gz
    DESTINATION ${QUORVEL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/screenshots DESTINATION ${QUORVEL_DOCDIR})
