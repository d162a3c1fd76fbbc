# The test command's sanitized build compiles each target's sources in unity batches (CMake's
# CMAKE_UNITY_BUILD, given by scripts/configure-sanitized), so that a batch generates the code of
# the inline functions and templates its sources share once rather than once a source: most of a
# sanitized source's time. Any build may be configured so.
#
# A source whose file-local names (an anonymous namespace's kClassName, a test's case struct) would
# clash with another's in one batch is compiled on its own: it is listed below by its path from the
# source root. That every source compiles from its own includes is the GCC build's check, which
# compiles each on its own (scripts/test).
set(TARNWELL_OUT_OF_UNITY
  data/DataLayout.cpp
  definitions/CExportFileType.cpp
  definitions/CFileType.cpp
  definitions/CImportFileDefinition.cpp
  elements/CFileElement.cpp
  elements/COrderEditor.cpp
  elements/OrderEditorKind.cpp
  engine/codes/CCodeTranslator.cpp
  engine/import/CDataCompare.cpp
  engine/drivers/CExportData.cpp
  engine/export/CExportHelper.cpp
  engine/import/CFKValidation.cpp
  engine/reader/CFileReader.cpp
  engine/export/CFileWriter.cpp
  engine/drivers/CImportData.cpp
  engine/import/CImportHelper.cpp
  engine/import/CLookupValidation.cpp
  engine/reader/FileLines.cpp
  engine/import/RecordSelectFilter.cpp
  engine/export/ReplacingFile.cpp
  engine/runlog/CIBatch.cpp
  engine/runlog/CIBatchCreator.cpp
  engine/runlog/CIField.cpp
  engine/runlog/CIFile.cpp
  engine/runlog/CILine.cpp
  engine/runlog/CITable.cpp
  framework/combos/CCustomComboArrayHandler.cpp
  framework/state/ControlStateEngine.cpp
  framework/editors/clsAllForms.cpp
  framework/values/FieldFormats.cpp
  framework/values/FieldValidation.cpp
  framework/values/ImportedValueConversion.cpp
  framework/values/LineLogging.cpp
  framework/values/ProperName.cpp
  staging/CCodeTranslation.cpp
  staging/CDatabase.cpp
  staging/CSLinkField.cpp
  staging/CSLinkTable.cpp
  staging/CTarnCodes.cpp
  staging/CTarnTypes.cpp
  tests/definitions/ExportFileTypeTest.cpp
  tests/definitions/ImportRulesTest.cpp
  tests/engine/export/ExportHelperTest.cpp
  tests/engine/dialogs/ImportReportTest.cpp
  tests/framework/combos/CCustomComboArrayHandlerTest.cpp
  tests/platform/adodb/ChangeWriterTest.cpp
  tests/platform/adodb/ColumnStoreTest.cpp
  tests/platform/adodb/recordset/ConnectionTest.cpp
  tests/platform/adodb/recordset/FilterSortTest.cpp
  tests/platform/adodb/foxpro/FoxProCellRowsTest.cpp
  tests/platform/adodb/foxpro/FoxProCharacterWidthTest.cpp
  tests/platform/adodb/foxpro/FoxProColumnComparisonTest.cpp
  tests/platform/adodb/foxpro/FoxProFullDiskTest.cpp
  tests/platform/adodb/foxpro/FoxProGroupedInsertTest.cpp
  tests/platform/adodb/foxpro/FoxProHostileTextTest.cpp
  tests/platform/adodb/foxpro/FoxProProviderTest.cpp
  tests/platform/adodb/foxpro/FoxProRowLocatorTest.cpp
  tests/platform/adodb/foxpro/FoxProStatementJournalTest.cpp
  tests/platform/adodb/foxpro/FoxProWriteChecksTest.cpp
  tests/staging/DatabaseTest.cpp
  tests/staging/SLinkFieldTest.cpp
  tests/staging/TableCreatorTest.cpp)

# GCC warns of a class whose member or base has a type from an anonymous namespace when the class
# is defined outside the file being compiled, which in a batch is every source but the first: a
# test's fixture in an anonymous namespace would set it off. A unity build leaves that warning out.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Marks the listed sources of every target of the project once all are defined
# (tarnwell_keep_out_of_unity at the end of the top CMakeLists).
function(tarnwell_keep_out_of_unity)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  list(TRANSFORM TARNWELL_OUT_OF_UNITY PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE out_of_unity)
  tarnwell_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      if(path IN_LIST out_of_unity)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
