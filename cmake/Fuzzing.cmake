# TARNWELL_FUZZ=ON builds the libFuzzer targets of fuzz/ (clang only, in a build folder of their
# own): every library is compiled with the sanitizer build's instrumentation (Sanitizers.cmake)
# and with coverage for the fuzzer, and each target links libFuzzer's driver. Any undefined
# behaviour stops a target, so the fuzzer reports it as a crash with its input. scripts/fuzz
# configures such a build in build-fuzz, builds only the targets and runs them.
option(TARNWELL_FUZZ "Build the libFuzzer targets of fuzz/ with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TARNWELL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARNWELL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(${TARNWELL_SANITIZER_COMPILE_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${TARNWELL_SANITIZER_LINK_FLAGS})
endif()
