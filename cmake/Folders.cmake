# The layers. Each source folder is one library, declared with the folders right below it:
#
#   fh_folder_library(FOLDER [USES folder...] [LINKS libs...] [EXCLUDE files...])
#
# makes fh_FOLDER, a static library of every .cpp below FOLDER (globbed, so a new file only needs
# a re-configure; a folder with no sources yet is an interface library). Its reach is FOLDER and
# every folder USES leads to, directly or not, and that is all its sources can include: their
# include path is one directory in the build tree, layers/FOLDER/, holding a symlink to each folder
# in reach and nothing else, so `#include "menus/X.h"` from a folder that does not reach menus/
# fails to compile. The source root is on no folder library's include path. A folder USES only
# folders declared before it, so the order of the calls is the layering.
#
# Beside the compile, `fh_layer_checks()` adds one test per folder (`layers.FOLDER`): its include
# path finds the headers of every folder in reach and none of the others, and no file of the folder
# names a folder out of reach in an #include line (a header no source of its own includes is only
# compiled in the scopes of the folders above it).

# Made afresh at every configure, so a folder dropped from the table (or the front end switched
# off) leaves no scope behind.
file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/layers)

# The folders FOLDER may include, itself first.
function(fh_folder_reach folder out)
  get_property(reach GLOBAL PROPERTY FH_REACH_${folder})
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# Puts FOLDER's include scope on TARGET's own include path (a program's main file, say).
function(fh_folder_scope target folder)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/layers/${folder})
endfunction()

function(fh_folder_library folder)
  cmake_parse_arguments(ARG "" "" "USES;LINKS;EXCLUDE" ${ARGN})
  set(name fh_${folder})

  set(reach ${folder})
  foreach(below IN LISTS ARG_USES)
    get_property(below_reach GLOBAL PROPERTY FH_REACH_${below})
    if(NOT below_reach)
      message(FATAL_ERROR "fh_folder_library(${folder}): '${below}' is not a folder library declared before it")
    endif()
    list(APPEND reach ${below_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY FH_REACH_${folder} ${reach})
  set_property(GLOBAL APPEND PROPERTY FH_FOLDERS ${folder})

  set(scope ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${scope})
  foreach(dir IN LISTS reach)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${scope}/${dir} SYMBOLIC)
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  set(uses)
  foreach(below IN LISTS ARG_USES)
    list(APPEND uses fh_${below})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    if(FERNHOLLOW_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
      # A file's own types used by its class read as the unit's, not the file's, to GCC.
      target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    fh_folder_scope(${name} ${folder})
    target_link_libraries(${name} PUBLIC ${uses} ${ARG_LINKS} PRIVATE fh_warnings)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${uses} ${ARG_LINKS})
  endif()
endfunction()

# One test per folder library: see the top of this file and cmake/CheckLayer.cmake.
function(fh_layer_checks)
  get_property(folders GLOBAL PROPERTY FH_FOLDERS)
  foreach(folder IN LISTS folders)
    fh_folder_reach(${folder} reach)
    set(outside ${folders})
    list(REMOVE_ITEM outside ${reach})
    add_test(NAME layers.${folder}
             COMMAND ${CMAKE_COMMAND}
                     -DCOMPILER=${CMAKE_CXX_COMPILER}
                     -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                     -DSCOPE=${PROJECT_BINARY_DIR}/layers/${folder}
                     -DWORK_DIR=${PROJECT_BINARY_DIR}/layers-check/${folder}
                     -DFOLDER=${folder}
                     "-DREACH=${reach}"
                     "-DOUTSIDE=${outside}"
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayer.cmake)
    set_tests_properties(layers.${folder} PROPERTIES LABELS layers)
  endforeach()
endfunction()
