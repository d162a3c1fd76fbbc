# TARNWELL_FUZZ=ON builds the libFuzzer targets of fuzz/ (clang only): every library is compiled
# with the sanitizer build's instrumentation (Sanitizers.cmake) and with coverage for the fuzzer,
# and each target links libFuzzer's driver. Any undefined behaviour stops a target, so the fuzzer
# reports it as a crash with its input. Together with TARNWELL_SANITIZE one build serves both the
# fuzz targets and the sanitized test run: the tests link the same instrumented libraries, and the
# coverage hooks they never use cost them nothing. scripts/fuzz and scripts/sanitize configure
# such a build in build-asan.
option(TARNWELL_FUZZ "Build the libFuzzer targets of fuzz/ with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TARNWELL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARNWELL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(NOT TARNWELL_SANITIZE)
    add_compile_options(${TARNWELL_SANITIZER_COMPILE_FLAGS})
    add_link_options(${TARNWELL_SANITIZER_LINK_FLAGS})
  endif()
endif()
