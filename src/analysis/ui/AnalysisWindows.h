#pragma once

// The topic-analysis subsystem's part of the start-up: registers the topic-analysis window (L7).
void registerAnalysisWindows();
