# Precompiled headers: Qt, QCoro, nlohmann and Boost.Describe are in nearly every
# translation unit and dominate the build time on small machines. Each test suite
# builds its own: Qt Test defines QT_TESTCASE_BUILDDIR per folder, and a header
# precompiled under another definition is refused.

function(zendor_precompile_app_headers target)
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/app_pch.h")
endfunction()

function(zendor_precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/test_pch.h")
endfunction()
