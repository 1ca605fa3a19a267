# Writes the installer's include (cmake -P, from the windows_packages target): the product's
# version, publisher and rights notice, and the folder's files, installed one by one and removed one by one,
# so the uninstaller deletes exactly what was installed and never a folder the user chose
# that holds more.
#
# -D FOLDER=<the laid-out folder> VERSION=<x.y.z> PUBLISHER=<text> RIGHTS=<text> OUTPUT=<file.nsh>
cmake_minimum_required(VERSION 3.25)

foreach(input FOLDER VERSION PUBLISHER RIGHTS OUTPUT)
  if(NOT ${input})
    message(FATAL_ERROR "windows_installer_files.cmake needs -D ${input}=...")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
list(SORT files)
set(install "")
set(remove "")
set(folders "")
set(current_folder "-")
set(bytes 0)
foreach(file ${files})
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current_folder)
    set(current_folder "${folder}")
    if(folder STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
      # Every folder up to the top, deepest removed first below.
      while(folder AND NOT folder IN_LIST folders)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
    endif()
  endif()
  string(APPEND install "  File \"${FOLDER}/${file}\"\n")
  string(APPEND remove "  Delete \"$INSTDIR\\${windows_file}\"\n")
  file(SIZE "${FOLDER}/${file}" size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
list(SORT folders)
list(REVERSE folders)
foreach(folder ${folders})
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND remove "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

file(WRITE "${OUTPUT}" "; Written by cmake/windows_installer_files.cmake from ${FOLDER}.
!define ZENDOR_VERSION \"${VERSION}\"
!define ZENDOR_PUBLISHER \"${PUBLISHER}\"
!define ZENDOR_RIGHTS_NOTICE \"${RIGHTS}\"
!define ZENDOR_SIZE_KB ${kilobytes}
!macro ZENDOR_INSTALL_FILES
${install}!macroend
!macro ZENDOR_REMOVE_FILES
${remove}!macroend
")
