# The programs' version is written once, in the version record's description (res/version.txt);
# the project version, and through it the metainfo release and the package version, are read
# from there. Configuring fails when the description's file and product versions disagree, and
# runs again whenever the description changes.

cmake_path(SET version_description NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../res/version.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${version_description})

# read_fixed_version(<key> <variable>): the unquoted four-number value of <key> in the
# description's [Fixed] section.
function(read_fixed_version key variable)
    file(STRINGS ${version_description} lines REGEX "^[ \t]*${key}[ \t]*=[ \t]*[^\" \t]")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${version_description}: expected exactly one unquoted '${key} = "
                            "<major.minor.release.build>' line in [Fixed], found ${count}")
    endif()
    string(REGEX MATCH "=[ \t]*([^ \t]*)[ \t]*$" value "${lines}")
    set(value "${CMAKE_MATCH_1}")
    if(NOT value MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "${version_description}: ${key} '${value}' is not four numbers "
                            "major.minor.release.build")
    endif()
    set(${variable} ${value} PARENT_SCOPE)
endfunction()

read_fixed_version(FileVersion QUORVEL_VERSION)
read_fixed_version(ProductVersion product_version)
if(NOT QUORVEL_VERSION STREQUAL product_version)
    message(FATAL_ERROR "${version_description}: FileVersion ${QUORVEL_VERSION} and ProductVersion "
                        "${product_version} differ; the programs carry one version")
endif()

# The day this version was released, for the metainfo and the package's change log.
set(QUORVEL_RELEASE_DATE 2026-12-22)
set(QUORVEL_RELEASE_STAMP "Tue, 22 Dec 2026 12:00:00 +0000")
