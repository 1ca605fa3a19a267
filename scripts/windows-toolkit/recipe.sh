# The toolkit's recipe: what goes into it and how it is built. scripts/windows-toolkit.sh
# sources this file, and the toolkit's folder is named after a hash of this file, the patches
# beside it and the toolchain file (cmake/mingw-w64-x86_64.cmake): a change here builds a new
# toolkit; a change of where the sources come from, of the check or of the reporting does not.

# The Debian release whose source packages these are.
debian_release=bookworm
qt_version=6.4.2+dfsg-10
rlottie_version=0.1+dfsg-4+deb12u2
sqlite_version=3.40.1-2+deb12u2
# Of qt6-base's Debian patches, the security fixes; the rest is Linux packaging.
qt_debian_patches=(cve-2023-32762.diff cve-2023-32763.diff cve-2023-33285.diff cve-2023-24607.patch)
# Of sqlite3's, the fixes of Debian 12's updates (CVE-2025-6965, CVE-2023-7104,
# two more memory-safety fixes and a wrong-result fix); the rest is packaging.
sqlite_debian_patches=(
  41-fix_a_bug_in_the_NOT_NULL-IS_NULL_optimization.patch
  42-CVE-2025-6965.patch
  0001-Fix-a-buffer-overread-in-the-sessions-extension-that.patch
  0002-Avoid-a-stack-overflow-that-could-be-caused-by-a-rec.patch
  0003-Fix-a-technically-undefined-signed-integer-overflow-.patch
)
# rlottie's whole series is fixes for malformed animations and goes in as is.

# Unpacks a source package; dpkg-source checks each file against the .dsc's
# sizes and checksums and refuses a mismatch.
unpack() {
  local dsc="$downloads/$1" target="$2"; shift 2
  rm -rf "$target"
  logged "$work/logs/unpack-$(basename "$target").log" dpkg-source --no-copy "$@" -x "$dsc" "$target"
  say "  $(basename "$dsc"): checksums match the .dsc"
}

patched() {
  local tree="$1" patch="$2"
  logged "$work/logs/patch-$(basename "$patch").log" patch -d "$tree" -p1 --forward --batch -i "$patch"
  say "  $(basename "$tree"): $(basename "$patch")"
}

step_unpack() {
  local src="$work/src" patch
  mkdir -p "$src"
  say "unpacking and checking the sources"
  unpack "qt6-base_${qt_version}.dsc" "$src/qtbase" --skip-patches
  unpack "rlottie_${rlottie_version}.dsc" "$src/rlottie"
  unpack "sqlite3_${sqlite_version}.dsc" "$src/sqlite3" --skip-patches
  say "applying patches"
  for patch in "${qt_debian_patches[@]}"; do patched "$src/qtbase" "$src/qtbase/debian/patches/$patch"; done
  patched "$src/qtbase" "$recipe/qt-qwindows-directwrite-needs-direct2d.patch"
  patched "$src/rlottie" "$recipe/rlottie-unsigned-long.patch"
  patched "$src/rlottie" "$recipe/rlottie-no-werror.patch"
  for patch in "${sqlite_debian_patches[@]}"; do patched "$src/sqlite3" "$src/sqlite3/debian/patches/$patch"; done
}

# The repository's one Windows toolchain, copied into the prefix: Qt's
# lib/cmake/Qt6/qt.toolchain.cmake loads it from there, after the checkout has moved on.
write_toolchain() {
  mkdir -p "$record"
  install -m 644 "$root/cmake/mingw-w64-x86_64.cmake" "$toolchain"
}

step_qt() {
  local build="$work/build/qtbase"
  say "configuring qtbase"
  # Qt's bundled third-party code throughout: Debian has none of it for Windows.
  logged "$work/logs/qt-configure.log" cmake -G Ninja -S "$work/src/qtbase" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
    -DFEATURE_pkg_config=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
    -DINPUT_openssl=no -DFEATURE_openssl=OFF -DFEATURE_schannel=ON -DFEATURE_ssl=ON \
    -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  say "building qtbase with $jobs jobs"
  built "$work/logs/qt-build.log" cmake --build "$build" --parallel "$jobs"
  logged "$work/logs/qt-install.log" cmake --install "$build"
}

step_rlottie() {
  local build="$work/build/rlottie" headers="$work/build/rlottie-headers"
  # The dfsg source leaves out RapidJSON and stb; Debian's headers stand in,
  # given alone (the rest of /usr/include is not for Windows).
  mkdir -p "$headers"
  ln -sfn /usr/include/rapidjson "$headers/rapidjson"
  ln -sfn /usr/include/stb "$headers/stb"
  say "configuring rlottie"
  # Single-threaded: its render threads hang at process exit under mingw.
  # The image loader inside the library, not a module loaded at run time.
  logged "$work/logs/rlottie-configure.log" cmake -G Ninja -S "$work/src/rlottie" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DLIB_INSTALL_DIR="$prefix/lib" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DLOTTIE_THREAD=OFF -DLOTTIE_MODULE=OFF \
    -DCMAKE_CXX_FLAGS="-isystem $headers '-DRAPIDJSON_ASSERT=(void)'"
  say "building rlottie"
  built "$work/logs/rlottie-build.log" cmake --build "$build" --target rlottie --parallel "$jobs"
  logged "$work/logs/rlottie-install.log" cmake --install "$build"
  # Its install rules name no place for the DLL itself.
  install -D -m 644 "$build/librlottie.dll" "$prefix/bin/librlottie.dll"
}

step_sqlite() {
  local build="$work/build/sqlite3"
  mkdir -p "$build"
  say "making the SQLite amalgamation"
  (cd "$build" && logged "$work/logs/sqlite-configure.log" "$work/src/sqlite3/configure" &&
    logged "$work/logs/sqlite-amalgamation.log" make sqlite3.c)
  say "building sqlite3.dll"
  mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
  logged "$work/logs/sqlite-build.log" x86_64-w64-mingw32-gcc-posix -O2 -shared \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 "$build/sqlite3.c" -o "$prefix/bin/sqlite3.dll" \
    -Wl,--out-implib,"$prefix/lib/libsqlite3.dll.a"
  install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

step_runtime() {
  # The compiler's own runtime that every DLL here imports.
  say "adding the mingw-w64 runtime DLLs"
  install -m 644 /usr/lib/gcc/x86_64-w64-mingw32/12-posix/{libstdc++-6.dll,libgcc_s_seh-1.dll} \
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix/bin/"
}

