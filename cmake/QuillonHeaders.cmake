# Each library gets an include directory of its own holding nothing but its
# folder (or the headers listed), so code sees the headers of the libraries
# it links and no others: an include across a line the dependencies don't
# draw fails to build.
function(quillon_public_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(place ${root}/${folder})
  get_filename_component(parent ${place} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(ARGN)
    file(MAKE_DIRECTORY ${place})
    foreach(header IN LISTS ARGN)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${place}/${header} SYMBOLIC)
    endforeach()
  elseif(NOT EXISTS ${place})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${place} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
