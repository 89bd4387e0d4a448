# Include roots that enforce the layers.
#
# Every folder under src/ is seen through an include root of its own that
# holds only that folder (a symbolic link into src/), and a target's include
# path holds only the roots of the targets it links. An include of a folder
# the target does not depend on is then "No such file or directory" at
# compile time, not a link that happens to work. The platform core's root
# links its headers one by one, so that its subfolders (the UI toolkit and
# the backends) stay out of it; platform/ads holds interfaces only and
# belongs to the core.

set(DL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# dl_include_root(TARGET ROOT PATH...): the include root ROOT with each
# src/-relative PATH linked in, added to TARGET's public include path.
function(dl_include_root target root)
  set(dir ${DL_LAYER_ROOTS}/${root})
  file(REMOVE_RECURSE ${dir})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${dir}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# dl_folder_library(TARGET FOLDER [EXCLUDE regex] [LINK target...]): one
# static library of FOLDER's .cpp files, seen through FOLDER's own root,
# under the project's strict warnings.
function(dl_folder_library target folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${target} STATIC ${sources})
  dl_strict_warnings(${target})
  string(REPLACE "/" "-" root ${folder})
  dl_include_root(${target} ${root} ${folder})
  target_link_libraries(${target} PUBLIC ${ARG_LINK})
endfunction()

# dl_layer_check(TARGET HEADER allow|refuse): a test that compiles a file
# including HEADER with TARGET's include path, and expects it to compile
# (allow) or to fail on the missing header (refuse).
function(dl_layer_check target header verdict)
  string(MAKE_C_IDENTIFIER "${target}_${header}" name)
  set(source ${CMAKE_BINARY_DIR}/layer_checks/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  add_library(layer_check_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_check_${name} PRIVATE ${target})
  set(test layers.${target}.${verdict}.${header})
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_check_${name})
  # Two builds in one tree at a time would share ninja's logs.
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK build_tree)
  if(verdict STREQUAL "refuse")
    set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
  endif()
endfunction()
