#pragma once

// The engine's own tests lay out the test designers (tests/reports/SampleDesigner.h), not the
// program's reports, on the frame of their design alone: the margins the design gives, no
// toolbar set-up, nothing read from a database. The program's frame, which the test main
// installs before every case as the program does at its start, is tested with the program's
// reports and the preview.

#include "reportengine/Report.h"

#include <gtest/gtest.h>

class EngineFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { Report::setFrameStart({}); }
};

// The fitting of texts into their boxes, over the engine's own frame.
class ReportFitTest : public EngineFrameTest
{
};
