# The application library's dependencies in the Windows cross build against the toolkit
# of scripts/windows-toolkit.sh (configured with its lib/cmake/Qt6/qt.toolchain.cmake):
# Qt, rlottie and SQLite come from the toolkit; the header-only libraries from the host. QtSvg,
# QtKeychain and QCoro's compiled parts have no Windows build: the application draws its SVGs
# itself, awaits with its own awaiters and keeps its secrets in the Credential Manager.

add_compile_definitions(UNICODE _UNICODE NOMINMAX)
# mingw's g++ 12 at -O3 reports, on the exception paths of aggregate initialisers, the empty
# std::function an omitted designated member leaves (PagedListPageOptions' appBar.onBack) and
# an optional's shared_ptr that is always set as maybe uninitialised: false reports in 13 pages,
# with no small change to the code that quiets them. Only this build drops the warning.
add_compile_options(-Wno-maybe-uninitialized)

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
