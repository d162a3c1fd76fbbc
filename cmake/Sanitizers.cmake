# TARNWELL_SANITIZE=ON builds every target with AddressSanitizer and UndefinedBehaviorSanitizer
# (GCC or Clang). Any undefined behaviour stops the program, so a test fails on it rather than
# printing a warning nobody reads. scripts/sanitize configures such a build in build-asan and runs
# every test.
#
# Other builds that want the same instrumentation (the fuzz targets) reuse
# TARNWELL_SANITIZER_COMPILE_FLAGS and TARNWELL_SANITIZER_LINK_FLAGS, and run their programs with
# TARNWELL_SANITIZER_ENVIRONMENT.
option(TARNWELL_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(TARNWELL_SANITIZER_COMPILE_FLAGS
  -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
set(TARNWELL_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)
# A sanitizer's report names files and lines, and that is all the debug information it reads: the
# line tables alone spare the build most of its debug output.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND TARNWELL_SANITIZER_COMPILE_FLAGS -gline-tables-only)
else()
  list(APPEND TARNWELL_SANITIZER_COMPILE_FLAGS -g1)
endif()

# The run-time options every sanitized program runs with: stop at the first error with a full
# stack, find leaks, and skip the leaks of third-party libraries listed in the suppressions file.
set(TARNWELL_SANITIZER_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
set(TARNWELL_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:detect_stack_use_after_return=1:strict_init_order=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${TARNWELL_SANITIZER_SUPPRESSIONS}:print_suppressions=0")

# What this build's own programs (tests, build-time tools) run with: nothing extra unless sanitized.
set(TARNWELL_RUN_ENVIRONMENT "")
if(TARNWELL_SANITIZE)
  add_compile_options(${TARNWELL_SANITIZER_COMPILE_FLAGS})
  add_link_options(${TARNWELL_SANITIZER_LINK_FLAGS})
  # GCC's instrumentation hides initialisations from its flow analysis and the warning cries wolf
  # there; the plain build keeps it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  set(TARNWELL_RUN_ENVIRONMENT ${TARNWELL_SANITIZER_ENVIRONMENT})
endif()

# The fast paths' contracts (platform/system/Contract.h) are checked in a Debug build and in every
# sanitized one; the plain build compiles them to nothing.
if(TARNWELL_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(TARNWELL_CHECK_CONTRACTS)
endif()

# The same options as a shell file, so a script can run ctest (whose test listing runs the test
# programs outside their test environment) and anything else in the build with them.
if(TARNWELL_SANITIZE)
  list(TRANSFORM TARNWELL_SANITIZER_ENVIRONMENT PREPEND "export " OUTPUT_VARIABLE exports)
  list(JOIN exports "\n" exports)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer.env "${exports}\n")
endif()
