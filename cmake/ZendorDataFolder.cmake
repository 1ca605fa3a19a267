# The folder "data" next to the program: the assets folder (the application
# compiles its pictures in and adds its fonts there), the Unicode data file
# and (built separately) app.so.
function(zendor_add_data_folder target data_dir)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${data_dir}/assets
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/cmake/icudtl.dat ${data_dir}/icudtl.dat
    COMMENT "Filling ${data_dir}"
    VERBATIM)
endfunction()
