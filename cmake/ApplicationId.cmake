# set_application_id(<program> <id>): the program's application id (reverse-DNS, for example
# org.quorvel.Quorvel), the name under which the desktop knows it: its desktop file, its icon and
# its windows' class. The program carries it as the resource APPID, which start-up gives to the
# toolkit; the start-up code itself is the same in every program.
function(set_application_id program id)
    set(file ${QUORVEL_GENERATED}/${program}/APPID)
    # Written only when the id changes, so that an unchanged build does not relink.
    file(CONFIGURE OUTPUT ${file} CONTENT "${id}")
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS APPID)
    qt_add_resources(${program} ${program}_application_id PREFIX "/" BASE ${QUORVEL_GENERATED}/${program}
        FILES ${file})
endfunction()
