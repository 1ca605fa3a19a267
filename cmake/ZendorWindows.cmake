# The Windows parts: engine, plugins, runner, and the test build of app.so.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE NOMINMAX)

include(cmake/ZendorHostHeaders.cmake)
zendor_host_headers(nlohmann_json::nlohmann_json nlohmann)

include(cmake/ZendorWindowsRunner.cmake)
add_subdirectory(tests/runner/wine)
