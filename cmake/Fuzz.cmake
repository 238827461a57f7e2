# Fuzz targets: with a compiler that supports -fsanitize=fuzzer (clang) each target is a
# libFuzzer binary; otherwise it is linked with a small driver that runs the input files
# given on its command line once, so the seed corpus still serves as a smoke test.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
check_cxx_source_compiles(
  "#include <cstdint>
   #include <cstddef>
   extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
  MUREL_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)

# murel_add_fuzzer(NAME SOURCE CORPUS_DIR LIBS...)
function(murel_add_fuzzer name source corpus)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE murel_settings ${ARGN})
  if(MUREL_HAVE_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}_smoke COMMAND ${name} -runs=0 ${corpus})
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_driver.cpp)
    add_test(NAME ${name}_smoke COMMAND ${name} ${corpus})
  endif()
endfunction()
