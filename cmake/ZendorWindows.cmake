# The Windows parts: engine, plugins, runner, and the test build of app.so.
enable_language(RC)
# Windows 7 is the oldest system the manifest lists.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE NOMINMAX)

# nlohmann-json is header-only; give the cross compiler that folder alone
# (the rest of the host's /usr/include is not for Windows).
set(host_json_include ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_json_include})
if(NOT EXISTS ${host_json_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${host_json_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json_headers INTERFACE)
target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${host_json_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_headers)

add_subdirectory(engine)
add_subdirectory(plugins)
zendor_add_data_folder(zendor_data_folder ${CMAKE_BINARY_DIR}/data)
add_subdirectory(runner/windows)
add_subdirectory(tests/runner/wine)
