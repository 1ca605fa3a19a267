# The settings that ship beside the library (data/settings.json): the development values of
# assets/settings/settings.json, which point at the development backend on loopback, unless
# ZENDOR_RELEASE_SETTINGS names a release's own file (scripts/windows.sh --release-settings),
# which must pass cmake/check_release_settings.cmake.
set(ZENDOR_RELEASE_SETTINGS "" CACHE FILEPATH
  "The settings a release ships; empty for the development values (a folder for tests only)")
if(ZENDOR_RELEASE_SETTINGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${ZENDOR_RELEASE_SETTINGS}
      -DSHIPPED=${CMAKE_SOURCE_DIR}/assets/settings/settings.json
      -P ${CMAKE_SOURCE_DIR}/cmake/check_release_settings.cmake
    COMMAND_ERROR_IS_FATAL ANY)
  set(ZENDOR_SHIPPED_SETTINGS ${ZENDOR_RELEASE_SETTINGS})
else()
  set(ZENDOR_SHIPPED_SETTINGS ${CMAKE_SOURCE_DIR}/assets/settings/settings.json)
endif()
configure_file(${ZENDOR_SHIPPED_SETTINGS} ${CMAKE_BINARY_DIR}/data/settings.json COPYONLY)
