// Compiles the precompiled header the test programs share (see tests/CMakeLists.txt).
