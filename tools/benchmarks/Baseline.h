// The work a frame cannot avoid: the same host variable reads through the
// same table as the callbacks, and nothing else. Kept in a file of their own
// so the compiler inlines them into the benchmark no more than the callbacks.
#pragma once

#include "host/PanelServices.h"

// Both read the services table's address from `table` for every read, as the
// module reads its own ImportTable.
// Reads 753, 755, 23 and 870, as a powered tuner update does.
double BaselineTunerReads(const ModuleImportTable& table);
// Reads 753 and 755, as a powered lamp update does.
double BaselineLampReads(const ModuleImportTable& table);
