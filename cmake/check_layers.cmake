# The layer rules, checked over the sources' #include lines (cmake -P, run by CTest):
#  - core/ names no features/ header;
#  - core is a stack: its bottom, core/base/ with core/os/ beside it, includes no other core
#    folder; the folders above it include nothing of core/app/, the top (the root, the
#    navigator, the composition root);
#  - a domain/ file includes nothing of data/, database/ or presentation/;
#  - presentation includes nothing of the question bank's database: its data layer reads the
#    rows into entities;
#  - a feature includes of another feature only its public face, the headers in its api/
#    folder (in the same layer folders as the feature's own); a header of a face includes
#    nothing of its own feature outside it, so the face is whole; features use each other
#    without a cycle;
#  - features outside presentation/ (but for their modules, which build the pages), the
#    controllers, states and events, and core outside its user-interface places reach no
#    QtWidgets header, directly or through our headers;
#  - scroll areas come from the one builder (core/widget/scroll_body.cpp), so every scrolling
#    body is set up alike;
#  - a feature reaches the process's locator (ServiceLocator::instance()) only in its modules'
#    registrations and the list of modules: everything else is handed its services.
# Arguments: -DSOURCE_DIR=<repository> -DWIDGETS_HEADERS=<Qt's QtWidgets include folder>

cmake_minimum_required(VERSION 3.20)

# Where core may use widgets: the kit (with the theme applied to the application), navigation,
# the root, deep links (they drive the navigator), the application object and its view, and
# the push-token widget around the navigator.
set(core_ui_places
  "^core/widget/"
  "^core/app/navigation/"
  "^core/app/root/"
  "^core/app/deep_links/"
  "^core/app/app_host\\.cpp$"
  "^core/app/app_library\\.cpp$"
  "^core/app/guarded_application\\.(h|cpp)$"
  "^core/firebase/push_token_listener\\.(h|cpp)$"
  "^core/app/push_messaging_setup\\.cpp$")

# ---- Known exceptions: one place, to be emptied ----
# The downloaded rows are the database's row class.
set(domain_include_exceptions
  "^features/question_bank/downloads/domain/downloaded_package_entity\\.h$")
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

# A path's feature: its folder under features/, empty outside one (features/feature_modules.cpp).
function(feature_of out path)
  set(feature "")
  if(path MATCHES "^features/([^/]+)/")
    set(feature "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${feature}" PARENT_SCOPE)
endfunction()

set(violations "")
set(features_seen "")
# The face headers other features include; with what those include of their face, the
# headers a face needs.
set(face_used "")
foreach(path IN LISTS sources)
  read_includes("${path}" ours system)

  if(path MATCHES "^features/")
    feature_of(own "${path}")
    list(APPEND features_seen "${own}")
    foreach(name IN LISTS ours)
      feature_of(other "${name}")
      if(NOT other OR other STREQUAL own)
        if(other AND path MATCHES "^features/[^/]+/api/.*\\.h$" AND NOT name MATCHES "^features/[^/]+/api/")
          list(APPEND violations "${path}: the public face of ${own} shows its internal header ${name}")
        endif()
        continue()
      endif()
      if(NOT name MATCHES "^features/[^/]+/api/")
        list(APPEND violations "${path}: includes ${other}'s internal header ${name}")
      else()
        list(APPEND face_used "${name}")
      endif()
      if(own)
        set_property(GLOBAL APPEND PROPERTY "feature_uses:${own}" "${other}")
        get_property(known GLOBAL PROPERTY "feature_edge:${own}:${other}" SET)
        if(NOT known)
          set_property(GLOBAL PROPERTY "feature_edge:${own}:${other}" "${path} -> ${name}")
        endif()
      endif()
    endforeach()
  endif()

  if(path MATCHES "^core/")
    foreach(name IN LISTS ours)
      if(name MATCHES "^features/")
        list(APPEND violations "${path}: core includes the feature header ${name}")
      elseif(path MATCHES "^core/(base|os)/" AND name MATCHES "^core/" AND NOT name MATCHES "^core/(base|os)/")
        list(APPEND violations "${path}: the bottom of core includes ${name}")
      elseif(NOT path MATCHES "^core/app/" AND name MATCHES "^core/app/")
        list(APPEND violations "${path}: below core/app/, includes ${name}")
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

  if(NOT path STREQUAL "core/widget/scroll_body.cpp")
    file(STRINGS "${SOURCE_DIR}/${path}" hand_built REGEX "(new|make_unique<)[ \t]*QScrollArea[^a-zA-Z0-9_]")
    if(hand_built)
      list(APPEND violations "${path}: builds a QScrollArea by hand; buildScrollBody (core/widget/scroll_body.h) sets one up")
    endif()
  endif()

  if(path MATCHES "^features/" AND NOT path MATCHES "_modules?\\.cpp$")
    file(STRINGS "${SOURCE_DIR}/${path}" process_locator REGEX "ServiceLocator::instance\\(\\)")
    if(process_locator)
      list(APPEND violations "${path}: takes a service from the process's locator (ServiceLocator::instance()) instead of being handed it by its route or constructor")
    endif()
  endif()

  if(path MATCHES "/presentation/")
    foreach(name IN LISTS ours)
      if(name MATCHES "^features/question_bank/(api/)?database/")
        list(APPEND violations "${path}: presentation includes the question bank's database header ${name}")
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

# Features without a cycle: take away, round by round, each feature that uses none left;
# whatever stays uses another that stays.
list(REMOVE_DUPLICATES features_seen)
list(REMOVE_ITEM features_seen "")
set(left ${features_seen})
set(progress TRUE)
while(left AND progress)
  set(progress FALSE)
  foreach(feature IN LISTS left)
    get_property(uses GLOBAL PROPERTY "feature_uses:${feature}")
    set(uses_left FALSE)
    foreach(used IN LISTS uses)
      if(used IN_LIST left)
        set(uses_left TRUE)
      endif()
    endforeach()
    if(NOT uses_left)
      list(REMOVE_ITEM left "${feature}")
      set(progress TRUE)
    endif()
  endforeach()
endwhile()
foreach(feature IN LISTS left)
  get_property(uses GLOBAL PROPERTY "feature_uses:${feature}")
  list(REMOVE_DUPLICATES uses)
  foreach(used IN LISTS uses)
    if(used IN_LIST left)
      get_property(example GLOBAL PROPERTY "feature_edge:${feature}:${used}")
      list(APPEND violations "features in a cycle: ${feature} uses ${used} (${example})")
    endif()
  endforeach()
endforeach()

# A face holds only what other features need: every header under api/ but the module and the
# route names is included by another feature, or by a face header that is.
set(face_needed "")
set(face_walk ${face_used})
while(face_walk)
  list(POP_FRONT face_walk header)
  if(header IN_LIST face_needed)
    continue()
  endif()
  list(APPEND face_needed "${header}")
  read_includes("${header}" ours system)
  foreach(name IN LISTS ours)
    if(name MATCHES "^features/[^/]+/api/")
      list(APPEND face_walk "${name}")
    endif()
  endforeach()
endwhile()
foreach(path IN LISTS sources)
  if(path MATCHES "^features/[^/]+/api/.*\\.h$" AND NOT path MATCHES "/api/([^/]+_)?(module|routes)\\.h$"
     AND NOT path IN_LIST face_needed)
    feature_of(own "${path}")
    list(APPEND violations "${path}: in the public face of ${own}, but no other feature needs it")
  endif()
endforeach()

list(LENGTH sources checked)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Layer rules broken:\n  ${text}")
endif()
message(STATUS "Layer rules hold in ${checked} files")
