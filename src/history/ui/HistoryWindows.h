#pragma once

// The past-exams subsystem's part of the start-up: registers the past-exams window (L11) and the
// averages window (L12).
void registerHistoryWindows();
