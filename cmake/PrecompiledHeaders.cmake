# Precompiled headers, applied to every target of the project once all are defined
# (tarnwell_precompile_every_target at the end of the top CMakeLists), so that a build does not
# parse the same library headers again for each source: each target compiles the standard, Qt and
# GoogleTest headers it can see once, and every source of the target starts from them. A target's
# headers follow what it links, so a library without widgets or a program without GoogleTest never
# sees theirs.
#
# On by default with clang, whose precompiled header is read lazily. GCC's is a memory image of
# some 280 MB that each source loads whole: it made a GCC build twice as slow as parsing the
# headers, so GCC builds go without. TARNWELL_PRECOMPILED_HEADERS=OFF compiles every source from
# its own includes, as a check that each still includes what it uses.
set(pch_default OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_default ON)
endif()
option(TARNWELL_PRECOMPILED_HEADERS "Precompile the standard, Qt and GoogleTest headers of each target" ${pch_default})

# The headers every target precompiles, then those of each library a target can see.
set(TARNWELL_PCH_STANDARD
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(TARNWELL_PCH_Qt6::Core
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
  <QStringList> <QVariant>)
set(TARNWELL_PCH_Qt6::Widgets
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QTabWidget>
  <QTreeWidget> <QWidget>)
set(TARNWELL_PCH_Qt6::Test <QTest>)
set(TARNWELL_PCH_GTest::gtest <gtest/gtest.h>)
set(TARNWELL_PCH_GTest::gmock <gmock/gmock.h>)
set(TARNWELL_PCH_LIBRARIES Qt6::Core Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)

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
# through their interfaces, followed to the end.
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
    if(TARGET ${library})
      get_target_property(passed ${library} INTERFACE_LINK_LIBRARIES)
      if(passed)
        list(APPEND pending ${passed})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tarnwell_precompile_headers target)
  tarnwell_visible_libraries(${target} visible)
  set(headers ${TARNWELL_PCH_STANDARD})
  foreach(library IN LISTS TARNWELL_PCH_LIBRARIES)
    if(library IN_LIST visible)
      list(APPEND headers ${TARNWELL_PCH_${library}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(tarnwell_precompile_every_target)
  if(NOT TARNWELL_PRECOMPILED_HEADERS)
    return()
  endif()
  tarnwell_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    tarnwell_precompile_headers(${target})
  endforeach()
endfunction()
