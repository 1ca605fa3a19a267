# The house style (.clang-format) over every C++ source of ours (cmake -P, run by CTest).
# Arguments: -DSOURCE_DIR=<repository> -DCLANG_FORMAT=<clang-format program>
# Fix with: clang-format -i <file> (or every file: see .clang-format's first line).

cmake_minimum_required(VERSION 3.20)

if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
  message(FATAL_ERROR "clang-format is not installed (scripts/install-deps.sh installs it)")
endif()

set(folders bench core engine features plugins runner tests tools)
set(sources "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND sources ${found})
endforeach()
file(GLOB top RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(APPEND sources ${top})
list(SORT sources)

# In batches, each one clang-format run that names the lines it would change.
set(differing "")
set(batch "")
list(LENGTH sources count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET sources ${index} source)
  list(APPEND batch "${source}")
  list(LENGTH batch size)
  if(size EQUAL 100 OR index EQUAL last)
    execute_process(COMMAND "${CLANG_FORMAT}" --style=file --dry-run --Werror ${batch}
                    WORKING_DIRECTORY "${SOURCE_DIR}" ERROR_VARIABLE complaints RESULT_VARIABLE failed)
    if(failed)
      string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error: code should be clang-formatted" lines "${complaints}")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error:.*" "" file "${line}")
        list(APPEND differing "${file}")
      endforeach()
      if(NOT lines)
        message(FATAL_ERROR "clang-format failed: ${complaints}")
      endif()
    endif()
    set(batch "")
  endif()
endforeach()
list(REMOVE_DUPLICATES differing)

list(LENGTH sources checked)
if(differing)
  list(JOIN differing "\n  " listed)
  message(FATAL_ERROR "These files differ from .clang-format (clang-format -i <file>):\n  ${listed}")
endif()
message(STATUS "${checked} files follow .clang-format")
