# libFuzzer targets (fuzz/), in a build folder of their own with clang:
#   CC=clang CXX=clang++ cmake -S . -B build/fuzz -DFERNHOLLOW_FUZZ=ON -DFERNHOLLOW_DESKTOP=OFF -DFERNHOLLOW_BENCH=OFF
#   cmake --build build/fuzz --target fuzz_targets
# scripts/build.sh test builds and runs them after the other two builds. Every library of the game
# is instrumented for coverage and built with AddressSanitizer and UndefinedBehaviorSanitizer.
option(FERNHOLLOW_FUZZ "Build the libFuzzer targets of fuzz/ (clang only; a build folder of their own)" OFF)

if(FERNHOLLOW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FERNHOLLOW_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  if(FERNHOLLOW_SANITIZE)
    message(FATAL_ERROR "FERNHOLLOW_FUZZ brings its own sanitizers; leave FERNHOLLOW_SANITIZE off")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)

  # Runs once the whole top-level CMakeLists.txt has been read, so every library exists.
  function(fh_add_fuzz_targets)
    # Warnings are the other builds' business; clang's own set must not stop the fuzz build.
    target_compile_options(fh_warnings INTERFACE -Wno-error -Wno-unknown-warning-option)
    # One libFuzzer executable per fuzz/FuzzX.cpp; their seed corpora are in tests/fuzz/corpus/.
    file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/Fuzz*.cpp)
    add_custom_target(fuzz_targets)
    foreach(source IN LISTS fuzz_sources)
      get_filename_component(name ${source} NAME_WE)
      add_executable(${name} ${source})
      target_link_libraries(${name} PRIVATE fh_whole_game fh_warnings)
      target_link_options(${name} PRIVATE -fsanitize=fuzzer)
      set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
      add_dependencies(fuzz_targets ${name})
    endforeach()
  endfunction()
  cmake_language(DEFER CALL fh_add_fuzz_targets)
endif()
