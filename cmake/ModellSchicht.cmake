# Checks that the network model stays the bottom of the network component: no file under
# Netzeditor/model includes a header that lives in another folder of Netzeditor (elements, plans,
# diagrams, storage, windows). Run as a test: cmake -DNETZEDITOR=<folder> -P ModellSchicht.cmake
if(NOT NETZEDITOR OR NOT IS_DIRECTORY "${NETZEDITOR}/model")
  message(FATAL_ERROR "NETZEDITOR must name the Netzeditor source folder")
endif()

file(GLOB andere LIST_DIRECTORIES true RELATIVE "${NETZEDITOR}" "${NETZEDITOR}/*")
list(REMOVE_ITEM andere model)
file(GLOB modell "${NETZEDITOR}/model/*.h" "${NETZEDITOR}/model/*.cpp")

set(verstoesse)
foreach(datei IN LISTS modell)
  file(STRINGS "${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(zeile IN LISTS zeilen)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" kopf "${zeile}")
    get_filename_component(name "${kopf}" NAME)
    foreach(ordner IN LISTS andere)
      if(IS_DIRECTORY "${NETZEDITOR}/${ordner}" AND EXISTS "${NETZEDITOR}/${ordner}/${name}")
        get_filename_component(kurz "${datei}" NAME)
        list(APPEND verstoesse "model/${kurz} includes ${ordner}/${name}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(verstoesse)
  list(JOIN verstoesse "\n  " text)
  message(FATAL_ERROR "The model includes headers of folders above it:\n  ${text}")
endif()
list(LENGTH modell anzahl)
message(STATUS "model: ${anzahl} files include nothing above the model")
