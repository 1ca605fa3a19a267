# The ci preset's one build is the sanitized one: a use after free or undefined behaviour
# fails the test that reaches it, instead of passing by luck. Sanitized code is compiled
# without optimisation, which more than halves the sanitizers' compile cost; the tests are
# bound by the event loop and the loopback server, not by the CPU.
option(ZENDOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(ZENDOR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(ZENDOR_SANITIZE)
  add_compile_options(${ZENDOR_SANITIZER_FLAGS} -O0)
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
