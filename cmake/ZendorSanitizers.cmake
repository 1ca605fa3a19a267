# The ci preset's one build is the sanitized one: a use after free or undefined behaviour
# fails the test that reaches it, instead of passing by luck. Its optimisation level is the
# preset's (CMAKE_CXX_FLAGS_RELEASE), for every target alike.
option(ZENDOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(ZENDOR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(ZENDOR_SANITIZE)
  add_compile_options(${ZENDOR_SANITIZER_FLAGS})
  add_link_options(${ZENDOR_SANITIZER_FLAGS})
endif()

# For a folder whose targets stay as the build type makes them (the development backend:
# a peer of the application, not part of it).
macro(zendor_unsanitized_folder)
  if(ZENDOR_SANITIZE)
    set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "")
    set_property(DIRECTORY PROPERTY LINK_OPTIONS "")
  endif()
endmacro()
