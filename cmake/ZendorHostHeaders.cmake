# The Windows cross builds take the host's header-only libraries, each folder of
# /usr/include alone (the rest of it is not for Windows).
# zendor_host_headers(<target> <folder>... [INCLUDES <folder>...]): an imported target over
# those folders; its include folders are the INCLUDES, else the folders' common root.
function(zendor_host_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES")
  set(root ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(includes ${root})
  if(arg_INCLUDES)
    list(TRANSFORM arg_INCLUDES PREPEND ${root}/ OUTPUT_VARIABLE includes)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()
