# The server engines of IDwexADO (SQL Server, MySQL, ODBC data source, Access) over the
# record-set layer's ODBC backend. Included by dataaccess/CMakeLists.txt.
target_sources(IDwexADO PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServerEngines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access/clsAccAdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ifx/clsIfxAdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mysql/clsMySqlAdo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server/ServerBatchUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings/LoginSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sqlserver/clsSqlAdo.cpp
)
target_compile_definitions(IDwexADO PRIVATE IDWEXADO_HAS_SERVER_ENGINES)
target_link_libraries(IDwexADO PUBLIC tw_adodb_odbc)

# The login settings file goes to the program folder.
configure_file(${CMAKE_CURRENT_LIST_DIR}/settings/IDwexADO.ini ${TARNWELL_PROGRAM_DIR}/IDwexADO.ini COPYONLY)
