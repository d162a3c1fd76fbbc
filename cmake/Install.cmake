# `cmake --install build --prefix DIR` lays out a complete program folder in DIR: the program with
# every library it and the two picker controls load, beside it (they find each other through
# $ORIGIN). The ODBC driver list, the databases, the settings file, the sample files and the
# empty folders come from the folders that own them (platform/adodb/odbc, data).
set(TARNWELL_INSTALLED_TARGETS
  tarnwell
  IDwexADO Quarrow DwexSpell DwexRepair Vindle Bellwick
  tw_system tw_component tw_ui tw_ui_widgets tw_adodb tw_adodb_foxpro tw_adodb_odbc tw_spelling)
# Built with the run path they are installed with: the same $ORIGIN, and none of the padding
# CMake otherwise leaves for the install to rewrite (an empty entry, which the loader reads as
# the current folder).
set_target_properties(${TARNWELL_INSTALLED_TARGETS} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS ${TARNWELL_INSTALLED_TARGETS}
  RUNTIME DESTINATION .
  LIBRARY DESTINATION .)

# What the run command builds: the program with the libraries installed beside it and the program
# folder laid out around them; none of the tests, benches and tools the program does without.
add_custom_target(tw_program)
add_dependencies(tw_program ${TARNWELL_INSTALLED_TARGETS} tw_programfolder)
