# Precompiled headers: Qt, QCoro, nlohmann and Boost.Describe are in nearly every
# translation unit and dominate the build time on small machines. The test suites
# reuse the one of the test support library (tests/CMakeLists.txt keeps their
# definitions alike, as GCC requires).

function(zendor_precompile_app_headers target)
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/app_pch.h")
endfunction()

function(zendor_precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/test_pch.h")
endfunction()
