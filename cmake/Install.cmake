# What `cmake --install` puts where, by the GNU directory names: both programs, and for each its
# desktop entry, its icon in every size of the icon theme, its AppStream metainfo and its manual
# page; the licence, the user's README and the package's copyright and change log in the package's
# documentation folder. Everything installed that is not a source file is generated at build
# time, so an install only copies.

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

# install_program(<target> <id> <art name>): the program and what a desktop needs to show it.
function(install_program target id art)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/res/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    configure_file(${PROJECT_SOURCE_DIR}/res/${id}.metainfo.xml.in ${install_generated}/${id}.metainfo.xml @ONLY)
    install(FILES ${install_generated}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(outputs)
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

    set(manual ${install_generated}/${target}.1.gz)
    gzip_file(${PROJECT_SOURCE_DIR}/res/${target}.1 ${manual})
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    add_custom_target(${target}_install_files ALL DEPENDS ${outputs} ${manual})
    add_dependencies(${target}_install_files generated_resources)
endfunction()

install_program(Quorvel org.quorvel.Quorvel flask)
install_program(Nothing org.quorvel.Nothing skyline)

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
install(FILES
    ${PROJECT_SOURCE_DIR}/LICENSE
    ${installed_readme}
    ${PROJECT_SOURCE_DIR}/res/copyright
    ${install_generated}/changelog.gz
    DESTINATION ${QUORVEL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/screenshots DESTINATION ${QUORVEL_DOCDIR})
