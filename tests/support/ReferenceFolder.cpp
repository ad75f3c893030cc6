// The folder of this test program's expected files (tests/<subsystem>/reference), given by the
// build for each program; the test main passes it to setReferenceFolder.

extern const char kReferenceFolder[];
const char kReferenceFolder[] = KORVEN_REFERENCE_DIR;
