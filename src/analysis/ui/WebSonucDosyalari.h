#pragma once

// "Web Sonuç" of the topic-analysis window: the per-student analysis of the ticked classes
// written to the two web-result files.

class frmKonuAnalizi;

void WebSonucKonuAnalizHazirla(frmKonuAnalizi &pencere);
