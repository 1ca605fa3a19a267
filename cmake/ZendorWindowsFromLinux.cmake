# The Linux build drives the Windows cross build (preset "windows"), so that
# one build of the ci preset leaves the Wine tests something to run.
find_program(ZENDOR_MINGW_CXX x86_64-w64-mingw32-g++-posix)
option(ZENDOR_BUILD_WINDOWS_RUNNER "Cross-build the Windows runner with mingw-w64" ON)
set(ZENDOR_WINDOWS_BUILD_DIR ${CMAKE_SOURCE_DIR}/build/windows CACHE PATH
  "Build folder of the Windows cross build, where the Wine tests find zendor.exe")
if(ZENDOR_BUILD_WINDOWS_RUNNER)
  if(NOT ZENDOR_MINGW_CXX)
    message(FATAL_ERROR "mingw-w64 (-posix) is missing: run scripts/install-deps.sh")
  endif()
  add_custom_target(windows_runner ALL
    COMMAND ${CMAKE_COMMAND} --preset windows
    COMMAND ${CMAKE_COMMAND} --build --preset windows
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Cross-building the Windows runner"
    USES_TERMINAL VERBATIM)
endif()
