# cmake -DCOMPILER=... -DSOURCE_DIR=... -DSCOPE=... -DWORK_DIR=... -DFOLDER=f "-DREACH=f;a;b"
#       "-DOUTSIDE=c;d" -P CheckLayer.cmake
# Proves the include scope of one folder library (cmake/Folders.cmake) holds the layering: with its
# include path, a header of every folder in reach is found and one of every other folder is not;
# and no #include line of the folder's own files names a folder out of reach or climbs out with
# "../". Exits non-zero with every breach listed.
cmake_minimum_required(VERSION 3.25)
set(breaches)

function(first_header dir out)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.h)
  list(SORT headers)
  set(first "")
  if(headers)
    list(GET headers 0 first)
  endif()
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

function(compile probe_name text result_var output_var)
  file(WRITE ${WORK_DIR}/${probe_name}.cpp "${text}")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SCOPE} ${WORK_DIR}/${probe_name}.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# In reach: found (asked with __has_include, so the header's own dependencies need no paths here).
set(text "")
foreach(dir IN LISTS REACH)
  first_header(${dir} header)
  if(header)
    string(APPEND text "#if !__has_include(\"${header}\")\n#error \"${header} is out of reach\"\n#endif\n")
  endif()
endforeach()
compile(reach "${text}" result output)
if(NOT result EQUAL 0)
  list(APPEND breaches "a folder in reach is not found:\n${output}")
endif()

# Out of reach: the include itself fails.
foreach(dir IN LISTS OUTSIDE)
  first_header(${dir} header)
  if(NOT header)
    continue()
  endif()
  compile(outside_${dir} "#include \"${header}\"\n" result output)
  string(REPLACE "." "\\." pattern "${header}")
  if(result EQUAL 0 OR NOT output MATCHES "${pattern}(: No such file or directory|' file not found)")
    list(APPEND breaches "${FOLDER}/ can include ${header}:\n${output}")
  endif()
endforeach()

# The folder's own #include lines.
file(GLOB_RECURSE files ${SOURCE_DIR}/${FOLDER}/*.h ${SOURCE_DIR}/${FOLDER}/*.cpp)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(line MATCHES "[\"<]\\.\\./")
      list(APPEND breaches "${file}: ${line} (climbs out of the folder)")
    elseif(line MATCHES "[\"<]([A-Za-z_]+)/" AND CMAKE_MATCH_1 IN_LIST OUTSIDE)
      list(APPEND breaches "${file}: ${line} (${CMAKE_MATCH_1}/ is out of the reach of ${FOLDER}/: ${REACH})")
    endif()
  endforeach()
endforeach()

if(breaches)
  list(JOIN breaches "\n" report)
  message(FATAL_ERROR "The layering of ${FOLDER}/ does not hold:\n${report}")
endif()
message(STATUS "${FOLDER}/ reaches ${REACH}; out of its reach: ${OUTSIDE}")
