# The Windows parts: engine, plugins, runner, and the test build of app.so.
enable_language(RC)
# Windows 7 is the oldest system the manifest lists.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE NOMINMAX)

include(cmake/ZendorHostHeaders.cmake)
zendor_host_headers(nlohmann_json::nlohmann_json nlohmann)

add_subdirectory(engine)
add_subdirectory(plugins)
zendor_add_data_folder(zendor_data_folder ${CMAKE_BINARY_DIR}/data)
add_subdirectory(runner/windows)
add_subdirectory(tests/runner/wine)
