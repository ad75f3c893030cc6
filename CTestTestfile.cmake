# CTest run in the source folder: the tests are registered in the build folder, so a run here
# would find none, report success and leave its log (Testing/) in the source tree. It fails
# instead and says where to run it.
message(FATAL_ERROR "The tests run in the build folder: cd build/debug && ctest "
                    "(or ctest --test-dir build/debug), as scripts/test.sh does.")
