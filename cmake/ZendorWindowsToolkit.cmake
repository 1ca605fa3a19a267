# The application library's dependencies in the Windows cross build against the toolkit
# of scripts/windows-toolkit.sh (configured with its lib/cmake/Qt6/qt.toolchain.cmake):
# Qt, rlottie and SQLite come from the toolkit; the header-only libraries from the host.
# Unfinished: QtSvg, QtKeychain and QCoro's compiled parts have no Windows build yet, so
# their targets stand empty and the sources that use them do not build.

add_compile_definitions(UNICODE _UNICODE NOMINMAX)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Network Widgets Concurrent Test)
find_package(SQLite3 REQUIRED)
find_package(rlottie REQUIRED CONFIG)

include(cmake/ZendorHostHeaders.cmake)
zendor_host_headers(nlohmann_json::nlohmann_json nlohmann)
zendor_host_headers(Boost::headers boost)
zendor_host_headers(QCoro6::Core qcoro6 INCLUDES qcoro6 qcoro6/qcoro)
# The credential store is the Credential Manager (core/storage/credential_manager_win32.cpp).
set(ZENDOR_CREDENTIAL_STORE advapi32)

add_library(PkgConfig::RLOTTIE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::RLOTTIE INTERFACE rlottie::rlottie)
