# The windows preset: the native Windows parts (the engine, the plugins, the runner zendor.exe
# and its data folder) and the Wine tests' own programs. Windows 7 is the oldest system the
# runner's manifest lists; the runner itself refuses systems older than the toolkit's Windows
# 10. The windows-app build lays this zendor.exe out beside the application
# (cmake/ZendorWindowsFolder.cmake).
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE NOMINMAX)
enable_language(RC)

include(cmake/ZendorHostHeaders.cmake)
zendor_host_headers(nlohmann_json::nlohmann_json nlohmann)

add_subdirectory(engine)
add_subdirectory(plugins)
zendor_add_data_folder(zendor_data_folder ${CMAKE_BINARY_DIR}/data)
add_subdirectory(runner/windows)
add_subdirectory(tests/runner/wine)
