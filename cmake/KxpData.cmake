# kxp_laufzeitdateien: every file the program reads at run time from its folder (catalogues, the
# empty project file, sketches of installation methods, templates, the manual). The program and the
# test programs depend on this one target; the folder that makes such a file hands its target over
# with kxp_laufzeitdatei(<target>) (kxp_add_database does it for each database).
add_custom_target(kxp_laufzeitdateien)
function(kxp_laufzeitdatei target)
  add_dependencies(kxp_laufzeitdateien ${target})
endfunction()

# kxp_add_database(<target> OUTPUT <file name> SOURCES <script.sql>...)
# Builds a SQLite file in bin/Datenbank from SQL text sources with the dbbuild tool. The scripts may
# hold "-- CHECK: <message>" lines: the next statement must return no row (or a single 0),
# otherwise the build fails with that message.
function(kxp_add_database target)
  cmake_parse_arguments(ARG "" "OUTPUT" "SOURCES" ${ARGN})
  set(out ${KXP_DATA_OUT}/${ARG_OUTPUT})
  set(srcs)
  foreach(s IN LISTS ARG_SOURCES)
    list(APPEND srcs ${CMAKE_CURRENT_SOURCE_DIR}/${s})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:dbbuild> ${out} ${srcs}
    DEPENDS dbbuild ${srcs}
    COMMENT "Building ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
  kxp_laufzeitdatei(${target})
endfunction()
