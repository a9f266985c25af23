#include "startupread.h"

#include "controllerlink.h"

void Setdata_read(ControllerLink &link)
{
    Q_UNUSED(link);
}
