#pragma once

// The 24 columns of the pool grids (browser and take-over): two header rows with the subject
// titles over their D/Y/N columns, the password column hidden; captions read whole.

class SpreadGrid;

void havuzIzgarasiKur(SpreadGrid *grid);
