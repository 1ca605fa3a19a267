# The native Windows parts, in both Windows builds: the engine, the plugins, the runner
# zendor.exe and its data folder. Windows 7 is the oldest system the runner's manifest
# lists; the runner itself refuses systems older than the toolkit's Windows 10.
enable_language(RC)
add_subdirectory(engine)
add_subdirectory(plugins)
zendor_add_data_folder(zendor_data_folder ${CMAKE_BINARY_DIR}/data)
add_subdirectory(runner/windows)
foreach(target zendor_engine zendor_plugins zendor)
  target_compile_definitions(${target} PRIVATE _WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE NOMINMAX)
endforeach()
