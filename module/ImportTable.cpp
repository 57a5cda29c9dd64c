#include "host/PanelServices.h"

// The simulator stores its PanelServices address into the first pointer.
ModuleImportTable ImportTable = {{0x0F, nullptr}, {0, nullptr}};
