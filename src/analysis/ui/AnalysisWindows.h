#pragma once

// The topic-analysis subsystem's part of the start-up: registers the topic-analysis window (L7), the
// threshold scan window it opens for list kind 3, and the web-result hook.
void registerAnalysisWindows();
