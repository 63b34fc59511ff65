# Folder boundaries. Every folder under src/ is included as "folder/header.hpp", but no target
# sees src/ itself: each folder target publishes an include root of its own in the build tree
# that holds only its folder (a link to it), and each owner of shared fields publishes a second,
# fields-only root that holds only its *_fields.hpp headers. A target finds a header of another
# folder only when it links that folder's target (or its fields target), so an include across a
# boundary that CMake does not declare fails to build with "No such file or directory".
set(TINFISH_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# Publishes src/<folder> to <target> and to everything that links <target>.
function(tinfish_folder_root target folder)
  set(root ${TINFISH_INCLUDE_ROOTS}/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${TINFISH_ROOT}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tinfish_fields_target(<folder>): the interface target tinfish_<folder>_fields, which
# publishes only src/<folder>/*_fields.hpp (the lists of class-level shared fields), so that
# other folders read an owner's shared fields without seeing its behaviour.
function(tinfish_fields_target folder)
  set(target tinfish_${folder}_fields)
  set(root ${TINFISH_INCLUDE_ROOTS}/${target})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${TINFISH_ROOT}/src/${folder}
       ${TINFISH_ROOT}/src/${folder}/*_fields.hpp)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(h ${headers})
    file(CREATE_LINK ${TINFISH_ROOT}/src/${folder}/${h} ${root}/${folder}/${h} SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${root})
  target_link_libraries(${target} INTERFACE tinfish_engine)
endfunction()
