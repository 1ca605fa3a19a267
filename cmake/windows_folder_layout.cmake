# Lays out the shipped Windows folder (cmake -P, from the windows_folder target):
#
#   zendor.exe                  the runner
#   *.dll                       every DLL the binaries below import, found in the toolkit
#   platforms/ styles/ tls/ imageformats/   the Qt plugins the application loads at run time
#   data/app.so, data/settings.json, data/icudtl.dat, data/assets/   as the runner expects
#
# The DLLs are the closure of the binaries' imports (objdump -p), so nothing is missing and
# nothing extra ships; an import that is neither in the toolkit nor part of Windows fails the
# build. They sit beside zendor.exe because the loader looks in the program's folder first
# for app.so's own imports (data\ is not searched) and for the plugins' imports; Qt finds
# its plugins there too, through the program's folder among its library paths (its own
# plugin path, <folder>\plugins, does not exist), so no qt.conf is needed.
#
# -D FOLDER=<output> RUNNER=<zendor.exe> LIBRARY=<app.so> DATA=<build's data folder>
#    TOOLKIT=<toolkit prefix> OBJDUMP=<x86_64-w64-mingw32-objdump>
cmake_minimum_required(VERSION 3.25)

foreach(input FOLDER RUNNER LIBRARY DATA TOOLKIT OBJDUMP)
  if(NOT ${input})
    message(FATAL_ERROR "windows_folder_layout.cmake needs -D ${input}=...")
  endif()
endforeach()
if(NOT EXISTS ${RUNNER})
  message(FATAL_ERROR "${RUNNER} is missing: build the windows preset first (cmake --build --preset windows)")
endif()

# Loaded by Qt at run time, so no import names them: the window system, the native style,
# TLS over Windows' own Schannel (which trusts Windows' certificate stores), and the picture
# formats beyond Qt's built-in PNG that downloads and picked photos use.
set(plugins
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll
  tls/qschannelbackend.dll
  imageformats/qjpeg.dll
  imageformats/qgif.dll)

# Part of every Windows 10 (lower case; the loader ignores case): imported, never shipped.
set(system_dlls
  advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll credui.dll crypt32.dll d3d9.dll
  d3d11.dll dnsapi.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll iphlpapi.dll
  kernel32.dll mpr.dll msvcrt.dll ncrypt.dll netapi32.dll ntdll.dll ole32.dll oleaut32.dll
  secur32.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll
  uxtheme.dll version.dll winhttp.dll winmm.dll ws2_32.dll wtsapi32.dll)

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/data")
file(COPY "${RUNNER}" DESTINATION "${FOLDER}")
file(COPY "${LIBRARY}" "${DATA}/settings.json" "${DATA}/icudtl.dat" "${DATA}/assets" DESTINATION "${FOLDER}/data")

set(pending "${FOLDER}/zendor.exe" "${FOLDER}/data/app.so")
foreach(plugin ${plugins})
  get_filename_component(kind "${plugin}" DIRECTORY)
  if(NOT EXISTS "${TOOLKIT}/plugins/${plugin}")
    message(FATAL_ERROR "The toolkit has no plugin ${plugin} (${TOOLKIT}/plugins)")
  endif()
  file(COPY "${TOOLKIT}/plugins/${plugin}" DESTINATION "${FOLDER}/${kind}")
  list(APPEND pending "${FOLDER}/${plugin}")
endforeach()

# The toolkit's DLLs by lower-case name: an import's case need not match the file's.
file(GLOB toolkit_dlls "${TOOLKIT}/bin/*.dll")
foreach(dll ${toolkit_dlls})
  get_filename_component(name "${dll}" NAME)
  string(TOLOWER "${name}" key)
  set("toolkit_${key}" "${dll}")
endforeach()

set(shipped)
set(shipped_names)
set(missing)
while(pending)
  list(POP_FRONT pending binary)
  execute_process(COMMAND "${OBJDUMP}" -p "${binary}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${binary}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
  foreach(import ${imports})
    string(REPLACE "DLL Name: " "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" key)
    if(key IN_LIST system_dlls OR key MATCHES "^api-ms-win-" OR key IN_LIST shipped)
      continue()
    endif()
    if(NOT DEFINED "toolkit_${key}")
      get_filename_component(importer "${binary}" NAME)
      list(APPEND missing "${name} (imported by ${importer})")
      continue()
    endif()
    file(COPY "${toolkit_${key}}" DESTINATION "${FOLDER}")
    get_filename_component(copied "${toolkit_${key}}" NAME)
    list(APPEND shipped "${key}")
    list(APPEND shipped_names "${copied}")
    list(APPEND pending "${FOLDER}/${copied}")
  endforeach()
endwhile()

if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "Neither the toolkit nor Windows has:\n  ${missing}\n"
    "(a DLL that is part of Windows 10 belongs in system_dlls of ${CMAKE_CURRENT_LIST_FILE})")
endif()

file(GLOB_RECURSE files "${FOLDER}/*")
set(bytes 0)
foreach(file ${files})
  file(SIZE "${file}" size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR megabytes "(${bytes} + 524288) / 1048576")
list(LENGTH files count)
list(SORT shipped_names CASE INSENSITIVE)
list(JOIN shipped_names " " shipped_names)
message(STATUS "Windows folder ${FOLDER}: ${count} files, ${megabytes} MB; DLLs: ${shipped_names}")
