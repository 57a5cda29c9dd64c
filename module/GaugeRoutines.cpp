#include "host/PanelServices.h"
#include "module/GaugeRecords.h"

namespace {

// Every routine serves whichever gauge called it with the first gauge's
// background: the table's entry 0, its root list, first entry.
void* RootElement()
{
    return Linkage.GaugeTable[0]->ElementList[0];
}

}  // namespace

extern "C" void WINAPI ModuleInitDeinit()
{
}

extern "C" void WINAPI GaugeQuery()
{
    CurrentPanelServices()->Query(RootElement());
}

extern "C" void WINAPI GaugeInstall(DWORD argument)
{
    CurrentPanelServices()->Install(RootElement(), argument);
}

extern "C" void WINAPI GaugeInitialize()
{
    CurrentPanelServices()->Initialise(RootElement());
}

extern "C" void WINAPI GaugeUpdate()
{
    CurrentPanelServices()->Update(RootElement());
}

extern "C" void WINAPI GaugeGenerate(DWORD argument)
{
    CurrentPanelServices()->Generate(RootElement(), argument);
}

extern "C" void WINAPI GaugeDraw()
{
    CurrentPanelServices()->Draw(RootElement());
}

extern "C" void WINAPI GaugeKill()
{
    CurrentPanelServices()->Kill(RootElement());
}
