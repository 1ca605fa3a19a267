# The layer rules, checked over the sources' #include lines (cmake -P, run by CTest):
#  - core/ names no features/ header;
#  - a domain/ file includes nothing of data/, database/ or presentation/;
#  - features outside presentation/ (but for their modules, which build the pages), the
#    controllers, states and events, and core outside its user-interface places reach no
#    QtWidgets header, directly or through our headers.
# Arguments: -DSOURCE_DIR=<repository> -DWIDGETS_HEADERS=<Qt's QtWidgets include folder>

cmake_minimum_required(VERSION 3.20)

# Where core may use widgets: the kit, navigation, the root, the theme applied to the
# application, deep links (they drive the navigator), the application object and its view,
# and the push-token widget around the navigator.
set(core_ui_places
  "^core/widget/"
  "^core/app/navigation/"
  "^core/app/root/"
  "^core/app/theme/"
  "^core/app/deep_links/"
  "^core/app/app_host\\.cpp$"
  "^core/app/app_library\\.cpp$"
  "^core/app/guarded_application\\.(h|cpp)$"
  "^core/firebase/push_token_listener\\.(h|cpp)$"
  "^core/firebase/push_messaging_setup\\.cpp$")

# ---- Known exceptions: one place, to be emptied ----
# The downloaded rows, and the editor's rows to store, are the database's row class.
set(domain_include_exceptions
  "^features/question_bank/downloads/domain/downloaded_package_entity\\.h$"
  "^features/question_bank/question_editor/domain/(save|add)_test_params\\.h$")
# ---- end of known exceptions ----

if(NOT SOURCE_DIR OR NOT WIDGETS_HEADERS)
  message(FATAL_ERROR "check_layers: SOURCE_DIR and WIDGETS_HEADERS are required")
endif()

file(GLOB widget_header_names RELATIVE "${WIDGETS_HEADERS}" "${WIDGETS_HEADERS}/*")
if(NOT widget_header_names)
  message(FATAL_ERROR "check_layers: no headers in ${WIDGETS_HEADERS}")
endif()
foreach(name IN LISTS widget_header_names)
  set_property(GLOBAL PROPERTY "widgets_header:${name}" TRUE)
endforeach()

function(matches_any out path)
  set(result FALSE)
  foreach(pattern IN LISTS ARGN)
    if(path MATCHES "${pattern}")
      set(result TRUE)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Two lists: the quoted includes that are our files, and the angle-bracket includes.
function(read_includes path out_ours out_system)
  file(STRINGS "${SOURCE_DIR}/${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(ours "")
  set(system "")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      if(EXISTS "${SOURCE_DIR}/${name}")
        list(APPEND ours "${name}")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND system "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out_ours} "${ours}" PARENT_SCOPE)
  set(${out_system} "${system}" PARENT_SCOPE)
endfunction()

# The include chain from path to a QtWidgets header ("a.h -> b.h -> <QWidget>"), or empty.
function(widgets_chain out path)
  get_property(known GLOBAL PROPERTY "chain_known:${path}" SET)
  if(known)
    get_property(chain GLOBAL PROPERTY "chain_known:${path}")
    set(${out} "${chain}" PARENT_SCOPE)
    return()
  endif()
  # Marked before the walk, so an include cycle ends here.
  set_property(GLOBAL PROPERTY "chain_known:${path}" "")
  read_includes("${path}" ours system)
  set(chain "")
  foreach(name IN LISTS system)
    string(REGEX REPLACE "^QtWidgets/" "" bare "${name}")
    get_property(is_widgets GLOBAL PROPERTY "widgets_header:${bare}")
    if(is_widgets OR name MATCHES "^QtWidgets(/|$)")
      set(chain "${path} -> <${name}>")
      break()
    endif()
  endforeach()
  if(NOT chain)
    foreach(name IN LISTS ours)
      widgets_chain(inner "${name}")
      if(inner)
        set(chain "${path} -> ${inner}")
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY "chain_known:${path}" "${chain}")
  set(${out} "${chain}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp"
  "${SOURCE_DIR}/features/*.h" "${SOURCE_DIR}/features/*.cpp")

set(violations "")
foreach(path IN LISTS sources)
  read_includes("${path}" ours system)

  if(path MATCHES "^core/")
    foreach(name IN LISTS ours)
      if(name MATCHES "^features/")
        list(APPEND violations "${path}: core includes the feature header ${name}")
      endif()
    endforeach()
  endif()

  if(path MATCHES "^features/.*/domain/")
    matches_any(excepted "${path}" ${domain_include_exceptions})
    foreach(name IN LISTS ours)
      if(name MATCHES "/(data|database|presentation)/" AND NOT excepted)
        list(APPEND violations "${path}: domain includes ${name}")
      endif()
    endforeach()
  endif()

  set(widget_free FALSE)
  # A feature's module builds its pages for the route table, so it may name them.
  if(path MATCHES "^features/" AND NOT path MATCHES "_modules?\\.cpp$")
    if(NOT path MATCHES "/presentation/" OR path MATCHES "_(controller|state|event)\\.(h|cpp)$")
      set(widget_free TRUE)
    endif()
  elseif(path MATCHES "^core/")
    matches_any(ui_place "${path}" ${core_ui_places})
    if(NOT ui_place)
      set(widget_free TRUE)
    endif()
  endif()
  if(widget_free)
    widgets_chain(chain "${path}")
    if(chain)
      list(APPEND violations "${path}: reaches QtWidgets: ${chain}")
    endif()
  endif()
endforeach()

list(LENGTH sources checked)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Layer rules broken:\n  ${text}")
endif()
message(STATUS "Layer rules hold in ${checked} files")
