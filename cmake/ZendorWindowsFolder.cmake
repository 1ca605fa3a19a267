# The Windows application build (preset windows-app): the application library beside the
# runner of the windows preset's build, laid out as the one folder users get (target
# windows_folder, part of the build: <build>/Zendor), and from that folder a zip and an
# installer (target windows_packages). The runner needs no Qt, so it is built once, there.
set(ZENDOR_WINDOWS_RUNNER ${CMAKE_SOURCE_DIR}/build/windows/zendor.exe CACHE FILEPATH
  "zendor.exe as the windows preset builds it")
zendor_add_data_folder(zendor_data_folder ${CMAKE_BINARY_DIR}/data)
include(cmake/ZendorCompanySettings.cmake)
find_program(ZENDOR_MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
find_program(ZENDOR_MAKENSIS makensis)
# The toolkit's prefix, from its Qt package: <prefix>/lib/cmake/Qt6.
get_filename_component(ZENDOR_TOOLKIT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

set(ZENDOR_WINDOWS_FOLDER ${CMAKE_BINARY_DIR}/Zendor)
add_custom_target(windows_folder ALL
  COMMAND ${CMAKE_COMMAND} -E echo "zendor.exe from ${ZENDOR_WINDOWS_RUNNER}"
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${ZENDOR_WINDOWS_FOLDER} -DRUNNER=${ZENDOR_WINDOWS_RUNNER}
    -DLIBRARY=$<TARGET_FILE:app> -DDATA=${CMAKE_BINARY_DIR}/data -DTOOLKIT=${ZENDOR_TOOLKIT_PREFIX}
    -DOBJDUMP=${ZENDOR_MINGW_OBJDUMP} -P ${CMAKE_SOURCE_DIR}/cmake/windows_folder_layout.cmake
  COMMENT "Laying out the Windows folder"
  VERBATIM)
add_dependencies(windows_folder app zendor_fonts zendor_data_folder)

set(ZENDOR_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/Zendor-${PROJECT_VERSION}-windows-x64.zip)
set(ZENDOR_WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/Zendor-${PROJECT_VERSION}-installer.exe)
if(ZENDOR_MAKENSIS)
  set(zendor_makensis ${ZENDOR_MAKENSIS})
else()
  set(zendor_makensis ${CMAKE_COMMAND} -E false)
  message(STATUS "makensis not found: the installer needs Debian's nsis (bash scripts/windows.sh installs it)")
endif()
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZENDOR_WINDOWS_ZIP} ${ZENDOR_WINDOWS_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZENDOR_WINDOWS_ZIP} --format=zip Zendor
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${ZENDOR_WINDOWS_FOLDER} -DVERSION=${PROJECT_VERSION}
    -DPUBLISHER=${ZENDOR_SETTINGS_COMPANY_NAME} -DRIGHTS=${ZENDOR_SETTINGS_RIGHTS_NOTICE}
    -DOUTPUT=${CMAKE_BINARY_DIR}/installer-files.nsh
    -P ${CMAKE_SOURCE_DIR}/cmake/windows_installer_files.cmake
  COMMAND ${zendor_makensis} -V2 -INPUTCHARSET UTF8 -DFILES=${CMAKE_BINARY_DIR}/installer-files.nsh
    -DICON=${CMAKE_SOURCE_DIR}/runner/windows/resources/app_icon.ico -DOUTFILE=${ZENDOR_WINDOWS_INSTALLER}
    ${CMAKE_SOURCE_DIR}/runner/windows/installer/zendor.nsi
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the Windows folder into a zip and an installer"
  VERBATIM)
add_dependencies(windows_packages windows_folder)

if(ZENDOR_BUILD_TESTS)
  add_subdirectory(tests/e2e/windows)
endif()
