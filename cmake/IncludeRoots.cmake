# Each library of ours is included by its folder's name ("platform/ui/Control.h"), through an
# include root of its own that holds that folder alone. A target therefore sees the headers of
# the libraries that it links, and no others: a header of a layer above, or of a module, is not
# found, and including one fails the build.

# add_include_root(<target> <folder>): <folder> (relative to the top of the tree) holds the
# target's headers.
function(add_include_root target folder)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
