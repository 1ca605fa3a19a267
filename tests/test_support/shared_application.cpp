// The shared library the suites link holds the application's archive whole
// (tests/CMakeLists.txt); it needs no code of its own.
