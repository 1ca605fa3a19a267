# Precompiled headers: Qt, QCoro, nlohmann and Boost.Describe are in nearly every
# translation unit and dominate the build time on small machines. The application
# library and the test support library each build one; every test suite reuses
# the test support's.

function(zendor_precompile_app_headers target)
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/app_pch.h")
endfunction()

function(zendor_precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/test_pch.h")
endfunction()

function(zendor_reuse_test_headers target)
  target_precompile_headers(${target} REUSE_FROM zendor_test_support)
endfunction()
