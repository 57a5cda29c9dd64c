// Our PanelServices table, the address that goes into the module's ImportTable.
#pragma once

void* PanelServicesTableAddress();
void ResetPanelServices();   // forget variables and the call log
