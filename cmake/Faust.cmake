# Faust programs: every FOLDER/dsp/NAME.dsp is compiled to C++ at build time (the Faust compiler,
# Debian's `faust`, with its standard libraries) into a header faust/NAME.h declaring
# fh::dsp::NAME, around the folder's architecture file FOLDER/dsp/Architecture.cpp.in. The
# headers are on that folder library's own include path only (as system headers: generated code
# is not held to our warnings), so the programs stay inside the folder that wraps them.
find_program(FAUST_COMPILER faust REQUIRED)

function(fh_faust_programs folder)
  set(target fh_${folder})
  set(out_dir ${PROJECT_BINARY_DIR}/faust/${folder}/faust)
  set(architecture ${PROJECT_SOURCE_DIR}/${folder}/dsp/Architecture.cpp.in)
  file(GLOB programs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/dsp/*.dsp)
  set(headers)
  foreach(program IN LISTS programs)
    get_filename_component(name ${program} NAME_WE)
    set(header ${out_dir}/${name}.h)
    add_custom_command(
      OUTPUT ${header}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${FAUST_COMPILER} -lang cpp -single -cn ${name} -a ${architecture} -o ${header} ${program}
      DEPENDS ${program} ${architecture}
      COMMENT "Faust: ${folder}/dsp/${name}.dsp"
      VERBATIM)
    list(APPEND headers ${header})
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  # The generated noise generators (the standard library's no.noise, Seeded.lib) multiply ints
  # and mean them to wrap, as Faust's code always does: defined here, so the sanitizer build does
  # not report it and the optimiser does not assume it away.
  target_compile_options(${target} PRIVATE -fwrapv)
  target_include_directories(${target} SYSTEM PRIVATE ${PROJECT_BINARY_DIR}/faust/${folder})
endfunction()
