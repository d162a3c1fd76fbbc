# What keeps a build from parsing and compiling the same text again and again, applied to every
# target of the project once all are defined (tarnwell_speed_up_builds at the end of the top
# CMakeLists):
#
# - precompiled headers, with clang: each target compiles the standard, Qt and GoogleTest headers
#   it can see once, and every source of the target starts from them. A target's headers follow
#   what it links, so a library without widgets or a program without GoogleTest never sees theirs.
#   GCC is left out: its precompiled header is a memory image of some 280 MB that each source
#   loads whole, which made a GCC build twice as slow as parsing the headers;
# - unity builds (TARNWELL_UNITY_BUILD): a target's sources are compiled a few at a time as one
#   translation unit, so the templates and inline functions they share are compiled once per
#   batch instead of once per file.
#
# Both change how a target is compiled, never what it holds. TARNWELL_PRECOMPILED_HEADERS=OFF and
# TARNWELL_UNITY_BUILD=OFF compile every source alone, as a check that each still includes what it
# uses.
set(pch_default OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_default ON)
endif()
option(TARNWELL_PRECOMPILED_HEADERS "Precompile the standard, Qt and GoogleTest headers of each target" ${pch_default})
option(TARNWELL_UNITY_BUILD "Compile each target's sources a batch at a time" OFF)
set(TARNWELL_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a unity batch holds at most")

set(TARNWELL_PCH_STANDARD
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(TARNWELL_PCH_QT_CORE
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
  <QStringList> <QVariant>)
set(TARNWELL_PCH_QT_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QTabWidget>
  <QTreeWidget> <QWidget>)
set(TARNWELL_PCH_QT_TEST <QTest>)
set(TARNWELL_PCH_GTEST <gtest/gtest.h>)
set(TARNWELL_PCH_GMOCK <gmock/gmock.h>)

# Every target defined in a folder and the folders below it.
function(tarnwell_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tarnwell_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The libraries whose headers a target can include: what it links itself, and what those pass on
# through their interfaces, the project's own libraries and Qt's modules followed to the end.
function(tarnwell_visible_libraries target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending)
  endif()
  set(seen)
  while(pending)
    list(POP_FRONT pending library)
    if(library MATCHES "^\\$<" OR library IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${library})
    if(library STREQUAL "Qt6::Widgets")
      list(APPEND pending Qt6::Gui)
    elseif(library STREQUAL "Qt6::Gui" OR library STREQUAL "Qt6::Test")
      list(APPEND pending Qt6::Core)
    elseif(library STREQUAL "GTest::gmock")
      list(APPEND pending GTest::gtest)
    elseif(TARGET ${library})
      get_target_property(imported ${library} IMPORTED)
      if(NOT imported)
        get_target_property(passed ${library} INTERFACE_LINK_LIBRARIES)
        if(passed)
          list(APPEND pending ${passed})
        endif()
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tarnwell_precompile_headers target)
  tarnwell_visible_libraries(${target} libraries)
  set(headers ${TARNWELL_PCH_STANDARD})
  if("Qt6::Core" IN_LIST libraries)
    list(APPEND headers ${TARNWELL_PCH_QT_CORE})
  endif()
  if("Qt6::Widgets" IN_LIST libraries)
    list(APPEND headers ${TARNWELL_PCH_QT_WIDGETS})
  endif()
  if("Qt6::Test" IN_LIST libraries)
    list(APPEND headers ${TARNWELL_PCH_QT_TEST})
  endif()
  if("GTest::gtest" IN_LIST libraries)
    list(APPEND headers ${TARNWELL_PCH_GTEST})
  endif()
  if("GTest::gmock" IN_LIST libraries)
    list(APPEND headers ${TARNWELL_PCH_GMOCK})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(tarnwell_speed_up_builds)
  tarnwell_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(TARNWELL_PRECOMPILED_HEADERS)
      tarnwell_precompile_headers(${target})
    endif()
    if(TARNWELL_UNITY_BUILD)
      set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${TARNWELL_UNITY_BATCH_SIZE})
    endif()
  endforeach()
endfunction()
