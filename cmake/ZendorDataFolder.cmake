# The folder "data" next to the program: the assets, the Unicode data file
# and (built separately) app.so.
function(zendor_add_data_folder target data_dir)
  set(assets ${CMAKE_SOURCE_DIR}/assets)
  if(EXISTS ${assets})
    set(copy_assets ${CMAKE_COMMAND} -E copy_directory ${assets} ${data_dir}/assets)
  else()
    set(copy_assets ${CMAKE_COMMAND} -E make_directory ${data_dir}/assets)
  endif()
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${data_dir}/assets
    COMMAND ${copy_assets}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/cmake/icudtl.dat ${data_dir}/icudtl.dat
    COMMENT "Filling ${data_dir}"
    VERBATIM)
endfunction()
