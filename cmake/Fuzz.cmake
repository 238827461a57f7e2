# Fuzz targets. With MUREL_FUZZ=ON (clang only; scripts/fuzz sets it) every target is a
# libFuzzer binary and every library of the project is compiled with the fuzzer's
# coverage instrumentation (-fsanitize=fuzzer-no-link), so the fuzzer sees the branches of
# the readers it drives, not only those of the harness. Otherwise each target is linked
# with a small driver that runs the input files given on its command line once, so the
# seed corpus still serves as a smoke test of an ordinary build.
option(MUREL_FUZZ "Build the fuzz targets with libFuzzer and instrument the libraries (clang)" OFF)
if(MUREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MUREL_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# murel_add_fuzzer(NAME SOURCE CORPUS_DIR LIBS...)
function(murel_add_fuzzer name source corpus)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE murel_settings ${ARGN})
  if(MUREL_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}_smoke COMMAND ${name} -runs=0 ${corpus})
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_driver.cpp)
    add_test(NAME ${name}_smoke COMMAND ${name} ${corpus})
  endif()
endfunction()
