# Sources are gathered by folder so that adding a file never means editing a
# shared list. The layer of a folder decides what its code may link against.

# Folders of the model layer: standard library and POSIX only.
set(KORVEL_MODEL_DIRS
  foundation store resources ports formats g2driver/model legacy
  registers registers/sources sabus sourceedit scl screens/model batch)

# Folders of the window layer: model, platform and Qt.
set(KORVEL_UI_DIRS
  shell g2driver/editor screens/editor
  ports/ui formats/ui legacy/ui registers/ui registers/sources/ui sabus/ui
  sourceedit/ui scl/ui batch/ui)

function(korvel_sources out root)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${root}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Headers most files of a layer include; precompiled once per target. GCC
# loads the whole precompiled header for every file, so it holds only what
# most files use: the Qt headers every dialog and most panes include, not all
# of Qt Widgets (which made a 300 MB header that cost each file more to load
# than the headers it really includes cost to parse).
set(KORVEL_PCH_STD <algorithm> <cstdint> <cstring> <functional> <memory> <string> <string_view> <utility> <vector>)
set(KORVEL_PCH_QT <QDialog> <QPointer> <QString> <QLineEdit> <QComboBox> <QListWidget> <QLabel>)

function(korvel_precompile target)
  if(KORVEL_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(korvel_reuse_precompiled target from)
  if(KORVEL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# A unity build compiles a target's sources a few at a time as one
# translation unit, so the headers they share are parsed and the precompiled
# header loaded once per group rather than once per file: the larger part of
# a cold build's cost. cmake/unityGroups.txt (written by
# tools/unity-groups.py) names each file's group: files of one target that
# define no file-scope name in common, eight at most, so that a change
# rebuilds little else. A file it does not name compiles alone.
option(KORVEL_UNITY "Compile each target's sources in groups (unity build)" ON)
foreach(list unityGroups unityAlone)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${list}.txt)
endforeach()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unityAlone.txt KORVEL_UNITY_ALONE REGEX "^[^#]")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unityGroups.txt unity_lines REGEX "^[^#]")
foreach(line IN LISTS unity_lines)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 rel)
  list(GET fields 1 group)
  set("KORVEL_UNITY_GROUP_${rel}" ${group})
endforeach()
unset(unity_lines)

function(korvel_unity target)
  if(NOT KORVEL_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    set(group "${KORVEL_UNITY_GROUP_${rel}}")
    if(group AND NOT rel IN_LIST KORVEL_UNITY_ALONE)
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${target}_${group}")
    endif()
  endforeach()
endfunction()
