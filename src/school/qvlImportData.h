#pragma once
// The import window's own kind of import data; it is where the program may
// add to what an import carries without touching the shared records.

#include "zelk_PS_ImportData.h"

class qvlImportData : public zelk_PS::ImportData {};
